#pragma once

class TConjuntoDados;

// Which staged rows a send carries unless the user says otherwise: the workbench lists
// every company's rows of an event that is not kept per company, but a send must not
// carry another client's events because they happened to be listed.
namespace MarcacaoEmpresaExportacao {

// Unticks the sendable rows (ENVIO true) of every company but `empresa`; rows that
// cannot be sent stay as they are. empresa 0 (no company in the work context) leaves
// the ticks alone.
void pMarcarSomenteEmpresa(TConjuntoDados &dados, int tabela, int empresa);

// True when a ticked row (ENVIO true) belongs to a company other than `empresa`: the
// send then asks "Enviar também eventos de outras empresas?".
[[nodiscard]] bool fOutrasEmpresasMarcadas(const TConjuntoDados &dados, int tabela, int empresa);

} // namespace MarcacaoEmpresaExportacao

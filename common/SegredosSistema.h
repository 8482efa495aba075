#pragma once

#include <QString>

// Values that must not live in the code: the default administrator password of the
// database server, the fallback password, the scrambling key of user passwords, the
// launch token and the software-house identification. They live in an INI file
// readable only by its owner: $CORVEX_REINF_SEGREDOS when set, else
// <user config folder>/CorvexReinf/segredos.ini. A missing value reads as empty.
namespace SegredosSistema {

inline constexpr auto SenhaAdministradorPadrao = "Banco/SenhaAdministradorPadrao";
inline constexpr auto SenhaAlternativa = "Banco/SenhaAlternativa";
inline constexpr auto ChaveEmbaralhamento = "Usuarios/ChaveEmbaralhamento";
inline constexpr auto TokenLancamento = "Login/TokenLancamento";
inline constexpr auto SoftwareHouseCnpj = "SoftwareHouse/CNPJ";
inline constexpr auto SoftwareHouseNome = "SoftwareHouse/Nome";
inline constexpr auto SoftwareHouseContato = "SoftwareHouse/Contato";
inline constexpr auto SoftwareHouseTelefone = "SoftwareHouse/Telefone";
inline constexpr auto SoftwareHouseEmail = "SoftwareHouse/Email";

QString fArquivo();
QString fValor(const char *nome);
// Writes a value (creating the file with mode 0600); false when it cannot be written.
[[nodiscard]] bool fGravar(const char *nome, const QString &valor);

} // namespace SegredosSistema

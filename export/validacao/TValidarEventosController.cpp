/*
 * Walks the events of one collection by the field descriptions each class declares, collecting the
 * name of each enumerated field whose validity test fails. fValidarDadosExportacao picks the
 * collection by event number, and fListaDaColecao runs pExaminar on each item, labelling those
 * with findings. pExaminar recurses into object-typed fields, passing the text found so far down
 * and taking it back. FTabela records the last number requested.
 */
#include "export/validacao/TValidarEventosController.h"

#include "common/Mensagens.h"
#include "reinf/transmission/TCvxReinf.h"

#include <exception>

namespace {

const QString QuebraLinha = QStringLiteral("\r\n");

} // namespace

TValidarEventosController::TValidarEventosController(TCvxReinf &ACvxReinf) : FCvxReinf(ACvxReinf) {}

void TValidarEventosController::pExaminar(rParametrosValidaPropriedades &parametros) const
{
    // A missing object ends the examination of what lies below it.
    if (!parametros.objItem || !parametros.descricao)
        return;
    for (const TCampoDeclarado &campo : parametros.descricao->Campos) {
        if (campo.Tipo == TCampoDeclarado::TTipoCampo::Enumerado) {
            // A field without a validity test counts as valid. The line is the class name without
            // its first character, then the field's type name: "TEvento" and "TtpAmb" give "
            // Evento.TtpAmb".
            if (campo.fValorValido && !campo.fValorValido(parametros.objItem))
                parametros.MsgErro += QuebraLinha + QLatin1Char(' ') + parametros.nomeClasse.mid(1)
                                      + QLatin1Char('.') + QString::fromLatin1(campo.NomeTipo);
            continue;
        }
        // A list has no description: its items are reached only by index.
        if (!campo.fObjeto || !campo.fDescricao)
            continue;
        // The child starts from a copy of the text and hands it back, so lines stay in walk order;
        // lines found under it carry the field's type name as their prefix.
        rParametrosValidaPropriedades abaixo;
        abaixo.objItem = campo.fObjeto(parametros.objItem);
        abaixo.descricao = &campo.fDescricao();
        abaixo.nomeClasse = QString::fromLatin1(campo.NomeTipo);
        abaixo.MsgErro = parametros.MsgErro;
        pExaminar(abaixo);
        // The text is copied back only after the child's walk returns, so lines found inside a
        // nested object whose walk throws are lost.
        parametros.MsgErro = abaixo.MsgErro;
    }
}

template <typename TColecao>
QString TValidarEventosController::fListaDaColecao(TColecao &colecao)
{
    using TItem = std::remove_reference_t<decltype(colecao.Items(0))>;
    QString lista;
    if (colecao.Count() == 0)
        return lista;
    rParametrosValidaPropriedades parametros;
    parametros.descricao = &TItem::CamposDeclarados();
    parametros.nomeClasse = QString::fromLatin1(parametros.descricao->Nome);
    for (int k = 0; k < colecao.Count();) {
        parametros.MsgErro.clear();
        parametros.IdRegistro.clear();
        try {
            parametros.objItem = &colecao.Items(k);
            pExaminar(parametros);
        } catch (const std::exception &) {
            // What cannot be examined is skipped; the lines found before stay.
        }
        // k is advanced before the label is written, so the item at index 0 is labelled "[Evento
        // nº: 1]".
        ++k;
        // An item whose findings are only whitespace is left out of the list.
        if (!parametros.MsgErro.trimmed().isEmpty())
            lista += QStringLiteral("[Evento nº: %1]").arg(k) + parametros.MsgErro + QuebraLinha + QuebraLinha;
    }
    return lista;
}

bool TValidarEventosController::fValidarDadosExportacao(int nTabela, QString &MsgErro)
{
    MsgErro.clear();
    FTabela = nTabela;
    TReinfEventos &eventos = FCvxReinf.Eventos().ReinfEventos;
    QString lista;
    // Only these nine numbers are examined. Any other, such as 2030 or 4010, returns true with
    // MsgErro left empty.
    switch (nTabela) {
    case 1000: lista = fListaDaColecao(eventos.R1000); break;
    case 1070: lista = fListaDaColecao(eventos.R1070); break;
    case 2010: lista = fListaDaColecao(eventos.R2010); break;
    case 2020: lista = fListaDaColecao(eventos.R2020); break;
    case 2060: lista = fListaDaColecao(eventos.R2060); break;
    case 2070: lista = fListaDaColecao(eventos.R2070); break;
    case 2098: lista = fListaDaColecao(eventos.R2098); break;
    case 2099: lista = fListaDaColecao(eventos.R2099); break;
    case 9000: lista = fListaDaColecao(eventos.R9000); break;
    default: return true;
    }
    if (lista.trimmed().isEmpty())
        return true;
    MsgErro = QStringLiteral("Lista de campos não preenchidos: ") + QuebraLinha + QuebraLinha + lista;
    return false;
}

bool TValidarEventosController::fValidarEExibirErros(int nTabela)
{
    QString msgErro;
    const bool valido = fValidarDadosExportacao(nTabela, msgErro);
    // The window appears only when there is something to show; an empty list with a true result
    // shows nothing.
    if (!msgErro.trimmed().isEmpty())
        Mensagens().pExibirErrosPreenchimento(msgErro.trimmed());
    return valido;
}

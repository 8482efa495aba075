/*
 * Turns an error text into a short Portuguese message, chosen by the first of four known phrases
 * it contains; a schema-validation failure is parsed further. fTraduzirSchema flattens the text,
 * finds the element with FGrupo, and picks one of three forms from the validator's English
 * wording. It calls fPaiFilho for the element's name and its list of children. The exception
 * overload replaces the text only for a conversion error and then takes the string path.
 */
#include "export/validacao/TTraduzirMensagem.h"

#include "common/RotinasTexto.h"
#include "export/validacao/TExpressaoRegular.h"
#include "reinf/documents/EConversaoReinf.h"

namespace {

const QString QuebraLinha = QStringLiteral("\r\n");
const QChar Aspas = QLatin1Char('"');

} // namespace

// fTraduzirSchema reads this list by position: 0 missing children, 1 unexpected element, 2 invalid
// value, 3 expected alternatives. FPadraoRegex is declared before FGrupo, so it is built before
// these initialisers read it.
TTraduzirMensagem::TTraduzirMensagem()
    : FPadraoMsgErroXSD({QStringLiteral("Missing child element(s)"), QStringLiteral("This element is not expected"),
                         QStringLiteral("is not a valid value of the local atomic type"),
                         QStringLiteral("Expected is one of")}),
      FGrupo(std::make_unique<TExpressaoRegular>(FPadraoRegex.Grupo)),
      FFilhosDoGrupo(std::make_unique<TExpressaoRegular>(FPadraoRegex.FilhosDoGrupo))
{
}

TTraduzirMensagem::~TTraduzirMensagem() = default;

QString TTraduzirMensagem::fTraduzirMsgErro(const QString &cMsg) const
{
    // The tests run in order, so a text holding both a schema phrase and a connection phrase is
    // treated as a schema failure.
    if (fContem(FPadraoMsgErro.XSD, cMsg) || fContem(FPadraoMsgErro.XSD2, cMsg))
        return fTraduzirSchema(cMsg);
    if (fContem(FPadraoMsgErro.Conexao, cMsg))
        return QStringLiteral("Falha ao se comunicar com o servidor do Reinf !");
    if (fContem(FPadraoMsgErro.WebServiceInativo, cMsg))
        return QStringLiteral("Servidor do Reinf fora do ar!");
    if (fContem(FPadraoMsgErro.DLL, cMsg))
        return QStringLiteral("DLL não registrada !");
    return cMsg;
}

QString TTraduzirMensagem::fTraduzirMsgErro(const std::exception &erro, [[maybe_unused]] int nTabela) const
{
    QString cMsg = QString::fromUtf8(erro.what());
    // Any class derived from EConversaoReinf matches as well, and its own text is replaced.
    if (dynamic_cast<const EConversaoReinf *>(&erro))
        cMsg = QStringLiteral("Favor preencher corretamente todos os campos obrigatórios ! "
                              "Favor olhar o layout da tabela !");
    return fTraduzirMsgErro(cMsg);
}

TMsgAlertaPaiFilho TTraduzirMensagem::fPaiFilho(const QString &textoTrabalho, const QString &grupoEncontrado) const
{
    TMsgAlertaPaiFilho paiFilho;
    // The match runs from the layout's version tag to ": ", and the element's name is cut from it
    // at the "}" and ":" separators.
    paiFilho.Grupo = fPegarItem(fPegarItem(grupoEncontrado, QStringLiteral("}"), 2), QStringLiteral(":"), 1).trimmed();

    // The children are listed between the first "(" and the next one, up to ").", each
    // written as its namespace in braces followed by its name.
    QString texto = textoTrabalho;
    // Without this, the "(" of "element(s)" would be taken as the start of the child list.
    texto.replace(QStringLiteral("(s)"), QStringLiteral("s"));
    const qsizetype abre = texto.indexOf(QLatin1Char('('));
    if (abre < 0)
        return paiFilho;
    QString filhos = texto.mid(abre + 1);
    const qsizetype proximo = filhos.indexOf(QLatin1Char('('));
    if (proximo >= 0)
        filhos.truncate(proximo);
    const qsizetype fim = filhos.indexOf(QStringLiteral(")."));
    if (fim >= 0)
        filhos.truncate(fim);
    filhos.remove(QStringLiteral(", "));

    QString lista;
    const QStringList partes = filhos.split(QLatin1Char('{'));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        QString nome = partes.at(i);
        // Part 0 is the text before the first brace; it has no namespace to strip, and it becomes
        // a line whenever it is not blank.
        if (i > 0) {
            const QString comEspacoNomes = QStringLiteral("{") + nome;
            QString espacoNomes;
            if (FFilhosDoGrupo->fPrimeira(comEspacoNomes, espacoNomes))
                nome = QString(comEspacoNomes).remove(espacoNomes);
        }
        nome.remove(QLatin1Char('}'));
        nome = nome.trimmed();
        if (!nome.isEmpty())
            lista += QLatin1Char(' ') + nome + QuebraLinha;
    }
    // Each line is " name" followed by CRLF, and the final trim also removes the first line's
    // leading space, giving "a\r\n b".
    paiFilho.Filhos = lista.trimmed();
    return paiFilho;
}

QString TTraduzirMensagem::fTraduzirSchema(const QString &cMsg) const
{
    QString trabalho = fRemoverEspacosDuplos(fRemoverQuebras(cMsg));
    trabalho.remove(QLatin1Char('\''));

    QString grupoEncontrado;
    // The element is looked up once and shared by all three forms. When it is missing, each form
    // falls back to returning the original cMsg.
    const bool temGrupo = FGrupo->fPrimeira(trabalho, grupoEncontrado);

    // Missing children is tested first, so a text that also holds the unexpected-element phrase
    // gets this form.
    if (fContem(FPadraoMsgErroXSD.at(0), trabalho)) {
        if (!temGrupo)
            return cMsg;
        const TMsgAlertaPaiFilho paiFilho = fPaiFilho(trabalho, grupoEncontrado);
        QString r = QStringLiteral("Os itens do elemento ") + Aspas + paiFilho.Grupo + Aspas
                    + QStringLiteral(" não foram encontrados");
        // Index 3 is checked only inside this form, where it appends the note after the element.
        if (fContem(FPadraoMsgErroXSD.at(3), trabalho))
            r += QStringLiteral(" (esperado um valor)");
        return r + QLatin1Char(':') + QuebraLinha + QuebraLinha + paiFilho.Filhos;
    }
    if (fContem(FPadraoMsgErroXSD.at(1), trabalho) && temGrupo) {
        const TMsgAlertaPaiFilho paiFilho = fPaiFilho(trabalho, grupoEncontrado);
        return QStringLiteral("O elemento ") + Aspas + paiFilho.Grupo + Aspas
               + QStringLiteral(" contém itens não previstos:") + QuebraLinha + QuebraLinha + paiFilho.Filhos;
    }
    if (fContem(FPadraoMsgErroXSD.at(2), trabalho) && temGrupo) {
        const TMsgAlertaPaiFilho paiFilho = fPaiFilho(trabalho, grupoEncontrado);
        return QStringLiteral("O elemento ") + Aspas + paiFilho.Grupo + Aspas
               + QStringLiteral(" contém um valor não permitido !");
    }
    return cMsg;
}

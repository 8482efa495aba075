/*
 * Plain-text readers of the tax authority's XML returns, plus two rewrites that parse the XML.
 * fValorTagXML is the base search; fValorRetorno narrows it to the ideStatus block and feeds
 * fCdRetorno and fDescRetorno. fRemovePrimeiraTagEventoNoXML parses with QDomDocument and drops
 * evento elements. fFormatarXML re-indents by streaming tokens from a reader into a writer.
 */
#include "common/RotinasXmlTexto.h"

#include "common/Mensagens.h"
#include "common/RotinasTexto.h"

#include <QDomDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString fValorTagXML(const QString &tag, const QString &texto, int inicio)
{
    // inicio counts from 1, and qMax keeps a zero or negative start at the first character.
    const qsizetype abre = texto.indexOf(QLatin1Char('<') + tag, qMax(inicio, 1) - 1);
    if (abre < 0)
        return QString();
    const qsizetype fecha = texto.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), abre + 1);
    if (fecha < 0)
        return QString();
    // The first ">" after the tag name ends the start tag, so attributes are skipped: "<a
    // x='1'>v</a>" gives "v".
    const qsizetype fimTag = texto.indexOf(QLatin1Char('>'), abre + 1 + tag.length());
    if (fimTag < 0 || fimTag >= fecha)
        return QString();
    return texto.mid(fimTag + 1, fecha - fimTag - 1);
}

QString fValorAtributoXML(const QString &tag, const QString &atributo, const QString &texto)
{
    // Single quotes become double so both quoting styles match the same key.
    const QString copia = QString(texto).replace(QLatin1Char('\''), QLatin1Char('"'));
    const QString abertura = QLatin1Char('<') + tag;
    const qsizetype abre = copia.indexOf(abertura);
    if (abre < 0)
        return QString();
    const qsizetype inicioAtributos = abre + abertura.length();
    const qsizetype fim = copia.indexOf(QLatin1Char('>'), inicioAtributos);
    if (fim < 0)
        return QString();
    QString atributos = fRemoverEspacosDuplos(copia.mid(inicioAtributos, fim - inicioAtributos).trimmed());
    // Blanks before "=" are joined so the key still matches: "<ide versao ='1.0'>" gives "1.0".
    atributos.replace(QLatin1String(" ="), QLatin1String("="));
    const QString chave = atributo + QLatin1String("=\"");
    const qsizetype p = atributos.indexOf(chave);
    if (p < 0)
        return QString();
    const qsizetype inicioValor = p + chave.length();
    const qsizetype aspas = atributos.indexOf(QLatin1Char('"'), inicioValor);
    if (aspas < 0)
        return QString();
    return atributos.mid(inicioValor, aspas - inicioValor).trimmed();
}

QString fValorRetorno(const QString &retorno, const QString &tag)
{
    const QString status = fValorTagXML(QStringLiteral("ideStatus"), retorno);
    // A blank or missing ideStatus falls back to the whole return text.
    return fValorTagXML(tag, fPreenchido(status) ? status : retorno).trimmed();
}

QString fCdRetorno(const QString &retorno) { return fValorRetorno(retorno, QStringLiteral("cdRetorno")); }

QString fDescRetorno(const QString &retorno) { return fValorRetorno(retorno, QStringLiteral("descRetorno")); }

namespace {

void pRemoverFilhoEvento(QDomNode &no)
{
    const QDomElement evento = no.firstChildElement(QStringLiteral("evento"));
    if (!evento.isNull())
        no.removeChild(evento);
}

} // namespace

QString fRemovePrimeiraTagEventoNoXML(const QString &xml)
{
    QDomDocument documento;
    if (documento.setContent(xml)) {
        const QDomElement raiz = documento.documentElement();
        QDomNode no = raiz.firstChildElement(QStringLiteral("loteEventos"));
        // A sent batch has loteEventos directly under the root; otherwise retornoEventos is looked
        // for one level deeper, under the root's first child.
        if (no.isNull())
            no = raiz.firstChild().firstChildElement(QStringLiteral("retornoEventos"));
        if (!no.isNull()) {
            pRemoverFilhoEvento(no);
            // Besides the batch node's own first evento child, each of its direct children also
            // loses its first evento child.
            for (QDomNode filho = no.firstChild(); !filho.isNull(); filho = filho.nextSibling())
                pRemoverFilhoEvento(filho);
            // No indentation is added: the rows that follow keep their text as sent.
            return documento.toString(-1);
        }
    }
    pMostrarAviso(QStringLiteral("Nó do \"fRemovePrimeiraTagEventoNoXML\" não encontrado !"));
    return xml;
}

QString fFormatarXML(const QString &texto)
{
    QXmlStreamReader leitor(texto);
    // Names and namespace declarations are copied as written: with namespaces resolved
    // the writer would give every namespace a made-up prefix (n1:Reinf).
    leitor.setNamespaceProcessing(false);
    QString saida;
    QXmlStreamWriter escritor(&saida);
    escritor.setAutoFormatting(true);
    escritor.setAutoFormattingIndent(2);
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isCharacters() && leitor.isWhitespace())
            continue; // the writer puts its own line breaks between elements
        if (leitor.tokenType() == QXmlStreamReader::Invalid)
            break;
        if (leitor.isStartDocument()) {
            // The declaration is kept as written (the writer would drop its encoding).
            const qsizetype fim = texto.indexOf(QLatin1String("?>"));
            if (!leitor.documentVersion().isEmpty() && fim >= 0)
                saida = texto.left(fim + 2).trimmed();
            continue;
        }
        if (leitor.isStartElement()) {
            // Start elements are rebuilt from the qualified name and attributes. Every other token
            // is copied as read through writeCurrentToken.
            escritor.writeStartElement(leitor.qualifiedName().toString());
            escritor.writeAttributes(leitor.attributes());
            continue;
        }
        escritor.writeCurrentToken(leitor);
    }
    // Any reader error, including text that is not XML, returns the input unchanged instead of the
    // partial output.
    if (leitor.hasError())
        return texto;
    return saida;
}

#include "reinf/regras/NoXmlRegras.h"

#include <QXmlStreamReader>

namespace {

// No event nests deeper than this, a batch with its envelopes included.
constexpr int ProfundidadeMaxima = 40;

QString fVersaoDoNamespace(QStringView ns)
{
    const qsizetype p = ns.lastIndexOf(u"/v");
    return p < 0 ? QString() : ns.mid(p + 2).toString();
}

// The children's parents, once no child moves any more.
void pLigarPais(TNoXml &no)
{
    for (TNoXml &f : no.Filhos) {
        f.Pai = &no;
        pLigarPais(f);
    }
}

} // namespace

const TNoXml *TNoXml::fFilho(QStringView nome) const
{
    for (const TNoXml &f : Filhos)
        if (f.Nome == nome)
            return &f;
    return nullptr;
}

const TNoXml *TNoXml::fFilho(QLatin1StringView nome) const
{
    for (const TNoXml &f : Filhos)
        if (f.Nome == nome)
            return &f;
    return nullptr;
}

std::vector<const TNoXml *> TNoXml::fFilhos(QStringView nome) const
{
    std::vector<const TNoXml *> r;
    for (const TNoXml &f : Filhos)
        if (f.Nome == nome)
            r.push_back(&f);
    return r;
}

QString TNoXml::fTexto(QStringView nome) const
{
    const TNoXml *f = fFilho(nome);
    return f ? f->Texto : QString();
}

bool fLerXmlRegras(const QByteArray &xml, TNoXml &raiz, QString &erro)
{
    QXmlStreamReader leitor(xml);
    // Names are taken without namespace processing (a good part of the reading); a
    // prefix is dropped by hand and the version comes from the Reinf's xmlns.
    leitor.setNamespaceProcessing(false);
    std::vector<TNoXml *> pilha;
    bool temRaiz = false;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            if (int(pilha.size()) >= ProfundidadeMaxima) {
                erro = QStringLiteral("Documento aninhado além do que um evento admite.");
                return false;
            }
            // The signature has no field a rule reads; its certificate is most of a
            // signed document's bytes.
            if (!pilha.empty() && leitor.name().endsWith(u"Signature")) {
                leitor.skipCurrentElement();
                continue;
            }
            TNoXml *no = nullptr;
            if (pilha.empty()) {
                if (temRaiz)
                    break;
                temRaiz = true;
                raiz = TNoXml();
                no = &raiz;
            } else {
                pilha.back()->Filhos.emplace_back();
                no = &pilha.back()->Filhos.back();
            }
            const QStringView nome = leitor.name();
            const qsizetype doisPontos = nome.indexOf(u':');
            no->Nome = (doisPontos < 0 ? nome : nome.mid(doisPontos + 1)).toString();
            const QXmlStreamAttributes atributos = leitor.attributes();
            if (no->Nome == u"Reinf")
                for (const QXmlStreamAttribute &a : atributos)
                    if (a.qualifiedName() == u"xmlns" || a.qualifiedName().startsWith(u"xmlns:"))
                        no->Versao = fVersaoDoNamespace(a.value());
            for (const QXmlStreamAttribute &a : atributos)
                if (a.name().compare(u"id", Qt::CaseInsensitive) == 0)
                    no->Id = a.value().toString();
            pilha.push_back(no);
        } else if (leitor.isCharacters() && !pilha.empty()) {
            pilha.back()->Texto += leitor.text();
        } else if (leitor.isEndElement() && !pilha.empty()) {
            pilha.back()->Texto = pilha.back()->Texto.trimmed();
            pilha.pop_back();
        }
    }
    if (leitor.hasError()) {
        erro = QStringLiteral("O arquivo não é um XML válido (linha %1): %2")
                   .arg(leitor.lineNumber())
                   .arg(leitor.errorString());
        return false;
    }
    if (!temRaiz) {
        erro = QStringLiteral("O arquivo não contém um documento XML.");
        return false;
    }
    pLigarPais(raiz);
    return true;
}

QString TNoXml::fCaminho() const
{
    // Each event is read from its own Reinf: inside a batch the paths start over.
    if (Nome == u"Reinf" || !Pai)
        return QLatin1Char('/') + Nome;
    return Pai->fCaminho() + QLatin1Char('/') + Nome;
}

QString TNoXml::fVersao() const
{
    for (const TNoXml *no = this; no; no = no->Pai)
        if (no->Nome == u"Reinf")
            return no->Versao;
    return {};
}

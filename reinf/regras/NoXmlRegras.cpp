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
    std::vector<TNoXml *> pilha;
    bool temRaiz = false;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            if (int(pilha.size()) >= ProfundidadeMaxima) {
                erro = QStringLiteral("Documento aninhado além do que um evento admite.");
                return false;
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
            no->Nome = leitor.name().toString();
            const TNoXml *pai = pilha.empty() ? nullptr : pilha.back();
            // Each event is read from its own Reinf: inside a batch the paths start over.
            if (no->Nome == u"Reinf") {
                no->Caminho = QStringLiteral("/Reinf");
                no->Versao = fVersaoDoNamespace(leitor.namespaceUri());
            } else {
                no->Caminho = (pai ? pai->Caminho : QString()) + QLatin1Char('/') + no->Nome;
                no->Versao = pai ? pai->Versao : QString();
            }
            const QXmlStreamAttributes atributos = leitor.attributes();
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
    return true;
}

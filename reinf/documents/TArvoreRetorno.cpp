/*
 * Parses an answer's text into a tree of TNoRetorno nodes and offers lookups over it.
 * fLerArvoreRetorno first applies the LimitesRetorno bounds, then streams the text with
 * QXmlStreamReader while keeping a stack of open nodes. Each start tag becomes a child of the
 * stack's top. Each node records its local name, namespace, attributes and leaf text, plus the
 * offsets where its start tag begins and its end tag ends. The lookups match children by local
 * name only and return the first match.
 */
#include "reinf/documents/TArvoreRetorno.h"

#include "reinf/documents/LimitesRetorno.h"

#include <QXmlStreamReader>

namespace {

// The deepest answer of the layout (a batch answer holding an R-9005 with its totals)
// nests about fifteen levels; far more is no answer of the layout.
constexpr int MaximoNiveis = 40;

} // namespace

// Nome holds the local name, so a prefixed element and an unprefixed one match alike. Gives
// nullptr when no child matches.
const TNoRetorno *TNoRetorno::fFilho(QStringView nome) const
{
    for (const TNoRetorno &f : Filhos)
        if (f.Nome == nome)
            return &f;
    return nullptr;
}

// The pointers point into Filhos and stay valid only while that vector is not changed.
std::vector<const TNoRetorno *> TNoRetorno::fFilhos(QStringView nome) const
{
    std::vector<const TNoRetorno *> lista;
    for (const TNoRetorno &f : Filhos)
        if (f.Nome == nome)
            lista.push_back(&f);
    return lista;
}

// Each name goes down one level through the first matching child. An empty list returns this node,
// and any missing step gives nullptr.
const TNoRetorno *TNoRetorno::fCaminho(std::initializer_list<const char *> nomes) const
{
    const TNoRetorno *no = this;
    for (const char *nome : nomes) {
        no = no->fFilho(QString::fromLatin1(nome));
        if (!no)
            return nullptr;
    }
    return no;
}

// A missing child and an empty one both give an empty string.
QString TNoRetorno::fTexto(QStringView nome) const
{
    const TNoRetorno *f = fFilho(nome);
    return f ? f->Texto : QString();
}

// Matches the attribute's local name and returns the first match; a missing attribute gives an
// empty string.
QString TNoRetorno::fAtributo(QStringView nome) const
{
    for (const auto &a : Atributos)
        if (a.first == nome)
            return a.second;
    return QString();
}

bool fLerArvoreRetorno(const QString &texto, TNoRetorno &raiz, QString &erro)
{
    // The tree is reset first, so a refused or broken text leaves an empty tree behind.
    raiz = TNoRetorno();
    // The bounds are checked before any parsing, so an oversized text never builds nodes.
    erro = LimitesRetorno::fRecusa(texto);
    if (!erro.isEmpty())
        return false;
    // A text of only whitespace is refused before the reader runs.
    if (texto.trimmed().isEmpty()) {
        erro = QStringLiteral("O retorno está vazio.");
        return false;
    }
    QXmlStreamReader leitor(texto);
    std::vector<TNoRetorno *> pilha;
    bool temRaiz = false;
    while (!leitor.atEnd()) {
        const QXmlStreamReader::TokenType t = leitor.readNext();
        switch (t) {
        // A DTD or an entity reference ends the read with an error instead of being expanded.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            erro = QStringLiteral("O retorno declara um DTD ou entidades; não foi lido.");
            return false;
        case QXmlStreamReader::StartElement: {
            TNoRetorno *no = nullptr;
            if (pilha.empty()) {
                if (temRaiz) {
                    erro = QStringLiteral("O retorno tem mais de um elemento raiz.");
                    return false;
                }
                temRaiz = true;
                no = &raiz;
            } else {
                // The stack holds the open elements, so with 40 of them open, a 41st start tag is
                // refused.
                if (static_cast<int>(pilha.size()) >= MaximoNiveis) {
                    erro = QStringLiteral("O retorno aninha mais de %1 níveis; não foi lido.").arg(MaximoNiveis);
                    return false;
                }
                // Only the deepest open node receives children. Growing its Filhos can move only
                // its closed children, never a node still on the stack.
                pilha.back()->Filhos.emplace_back();
                no = &pilha.back()->Filhos.back();
            }
            no->Nome = leitor.name().toString();
            no->Namespace = leitor.namespaceUri().toString();
            // The start tag ends at the reader's offset; no '<' can stand inside it, so the
            // last one before is where it begins.
            no->Inicio = qMax<qsizetype>(0, texto.lastIndexOf(QLatin1Char('<'), leitor.characterOffset() - 1));
            for (const QXmlStreamAttribute &a : leitor.attributes())
                no->Atributos.emplace_back(a.name().toString(), a.value().toString());
            pilha.push_back(no);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!pilha.empty()) {
                // The text is trimmed once, at the close, after all its pieces are in. Fim is the
                // offset just past the end tag.
                pilha.back()->Texto = pilha.back()->Texto.trimmed();
                pilha.back()->Fim = leitor.characterOffset();
                pilha.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            // Text can arrive in several tokens, hence +=. It is kept only while the node has no
            // child, so in <a>x<b/>y</a> the text of a is "x".
            if (!pilha.empty() && pilha.back()->Filhos.empty())
                pilha.back()->Texto += leitor.text();
            break;
        default:
            break;
        }
        // The loop stops at the first reader error, which the check below reports with its line.
        if (leitor.hasError())
            break;
    }
    if (leitor.hasError()) {
        erro = QStringLiteral("O retorno não é um XML válido: %1 (linha %2).")
                   .arg(leitor.errorString())
                   .arg(leitor.lineNumber());
        return false;
    }
    // A text with only a declaration or comments reaches here without any element.
    if (!temRaiz) {
        erro = QStringLiteral("O retorno está vazio.");
        return false;
    }
    return true;
}

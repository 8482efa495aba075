#include "export/controller/TDivisaoLoteEventos.h"

#include "common/Mensagens.h"

#include <QDomElement>

namespace {

void pRemoverFilhoEvento(QDomNode &no)
{
    const QDomElement evento = no.firstChildElement(QStringLiteral("evento"));
    if (!evento.isNull())
        no.removeChild(evento);
}

} // namespace

TDivisaoLoteEventos::TDivisaoLoteEventos(const QString &xml)
    : FAtual(xml)
{
}

void TDivisaoLoteEventos::pProximo()
{
    if (!FLido) {
        FLido = true;
        if (FDocumento.setContent(FAtual)) {
            const QDomElement raiz = FDocumento.documentElement();
            FLista = raiz.firstChildElement(QStringLiteral("loteEventos"));
            if (FLista.isNull())
                FLista = raiz.firstChild().firstChildElement(QStringLiteral("retornoEventos"));
        }
    }
    if (FLista.isNull()) {
        if (!FAvisado)
            pMostrarAviso(QStringLiteral("Nó do \"fRemovePrimeiraTagEventoNoXML\" não encontrado !"));
        FAvisado = true;
        return;
    }
    pRemoverFilhoEvento(FLista);
    for (QDomNode filho = FLista.firstChild(); !filho.isNull(); filho = filho.nextSibling())
        pRemoverFilhoEvento(filho);
    FAtual = FDocumento.toString(-1);
}

/*
 * Maps revenue codes to tax names, and natures of income plus tax kinds to revenue codes. fTributo
 * looks only at the first four characters, so the two-digit variation that fCodigo appends never
 * affects the lookup: fCodigo("17005", "IR") gives "619001", and fTributo reads "6190" from it,
 * one of the federal-body codes.
 */
#include "common/CodigosReceita.h"

#include <QStringList>

namespace CodigosReceita {

QString fTributo(const QString &cr)
{
    // The code is trimmed and cut to four characters, so an empty or blank input gives an empty
    // result rather than "IRRF".
    const QString codigo = cr.trimmed().left(4);
    if (codigo == u"5987")
        return QStringLiteral("CSLL");
    if (codigo == u"5960")
        return QStringLiteral("COFINS");
    if (codigo == u"5979")
        return QStringLiteral("PIS/Pasep");
    if (codigo == u"5952")
        return QStringLiteral("CSRF (CSLL, COFINS e PIS/Pasep)");
    // Federal bodies withhold the four taxes together under one code per kind of supply.
    static const QStringList orgaos{QStringLiteral("6147"), QStringLiteral("6175"), QStringLiteral("6188"),
                                    QStringLiteral("6190"), QStringLiteral("8739"), QStringLiteral("8767")};
    if (orgaos.contains(codigo))
        return QStringLiteral("IR, CSLL, COFINS e PIS/Pasep (órgão federal)");
    return codigo.isEmpty() ? QString() : QStringLiteral("IRRF");
}

QString fCodigo(const QString &natRend, const QString &tributo)
{
    QString codigo;
    // The tax is tested first, so the nature only matters for "Agreg" and for income tax. Any tax
    // text not listed here, "IR" included, falls through to the nature branches.
    if (tributo == u"CSLL")
        codigo = QStringLiteral("5987");
    else if (tributo == u"COFINS")
        codigo = QStringLiteral("5960");
    else if (tributo == u"PP")
        codigo = QStringLiteral("5979");
    else if (tributo == u"Agreg")
        codigo = natRend.startsWith(u"17") ? QStringLiteral("6190") : QStringLiteral("5952");
    else if (natRend == u"12001")
        codigo = QStringLiteral("1841");
    else if (natRend == u"12016" || natRend == u"12044" || natRend == u"12052")
        codigo = QStringLiteral("5706");
    else if (natRend == u"10001" || natRend == u"10003")
        codigo = QStringLiteral("0561");
    else {
        // Income tax by group of natures.
        const QString grupo = natRend.left(2);
        // Any group not listed, including an empty or one-character nature, gets "1708". For
        // example, "15001" gives "1708" + "01" = "170801".
        codigo = grupo == u"10"   ? QStringLiteral("0588")
                 : grupo == u"11" ? QStringLiteral("5936")
                 : grupo == u"12" ? QStringLiteral("3426")
                 : grupo == u"13" ? QStringLiteral("3208")
                 : grupo == u"14" ? QStringLiteral("0916")
                 : grupo == u"16" ? QStringLiteral("0473")
                 : grupo == u"17" ? QStringLiteral("6190")
                 : grupo == u"19" ? QStringLiteral("5217")
                 : grupo == u"20" ? QStringLiteral("8045")
                                  : QStringLiteral("1708");
    }
    return codigo + QStringLiteral("01");
}

} // namespace CodigosReceita

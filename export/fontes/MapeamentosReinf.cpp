/*
 * Turns ERP code strings into the document enumerations, trimming each code before comparing, so "
 * 2 " maps like "2". The registration and work indicators fall back to a fixed default. The two
 * adjustment functions fall back to fSemValorValido, the table size cast to the enumeration.
 */
#include "export/fontes/MapeamentosReinf.h"

namespace MapeamentosReinf {

TtpInsc fTipoInscricaoEstab(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == u"2")
        return TtpInsc::tiCPF;
    if (c == u"3")
        return TtpInsc::tiCNO;
    return TtpInsc::tiCNPJ;
}

TtpInsc fTipoInscricaoCPRB(const QString &codigo)
{
    // Only "1" is tested, so "3" gives CPF here, where fTipoInscricaoEstab would give CNO.
    return codigo.trimmed() == u"1" ? TtpInsc::tiCNPJ : TtpInsc::tiCPF;
}

TpindObra fIndicadorObra(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == u"1")
        return TpindObra::ioObradeConstrucaoCivilTotal;
    if (c == u"2")
        return TpindObra::ioObradeConstrucaoCivilParcial;
    return TpindObra::ioNaoeObraDeConstrucaoCivil;
}

TpindCPRB fIndicadorCPRB(const QString &codigo)
{
    // The code is trimmed and upper-cased, so "n" and " N " both give no contributor, and an empty
    // code counts as a contributor.
    return codigo.trimmed().toUpper() == u"N" ? TpindCPRB::icNaoContribuintePrevidenciariaReceitaBruta
                                              : TpindCPRB::icContribuintePrevidenciaReceitaBruta;
}

TtpAjuste fTipoAjuste(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == u"0")
        return TtpAjuste::taReducao;
    if (c == u"1")
        return TtpAjuste::taAcrescimo;
    return fSemValorValido<TtpAjuste>();
}

TcodAjuste fCodigoAjuste(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == u"6")
        return TcodAjuste::caVendasCanceladas;
    if (c == u"11")
        return TcodAjuste::caOutras;
    return fSemValorValido<TcodAjuste>();
}

} // namespace MapeamentosReinf

#pragma once

#include <QString>

// One occurrence the tax authority records against an event (regOcorrs of R-9001, R-9005,
// R-9011, R-9015 and of the receipt query).
struct TOcorrenciaEventoReinf
{
    int tpOcorr = 0;  // 1 error, 2 warning, 3 error with the event still accepted
    QString localErroAviso;
    QString codResp;  // "MS0022"
    QString dscResp;
};

// One occurrence of a batch (status/ocorrencias of retornoLoteEventosAssincrono).
struct TOcorrenciaLoteReinf
{
    QString Codigo;
    QString Descricao;
    int Tipo = 0;
    QString Localizacao;
};

// One total of an answer, whatever group it came from: the value of a revenue code (CR)
// in the withholdings and contributions of layout 2.1.2.
struct TTotalRetornoReinf
{
    QString Grupo;          // "RTom", "RPrest", "RComl", "RCPRB", "RAquis", "RRecRepAD",
                            // "RRecEspetDesp", "totApurMen", "totApurQui", ...
    QString TpInscEstab;    // the establishment (ideEstab) when the answer gives one
    QString NrInscEstab;
    QString Identificacao;  // the counterpart: cnpjPrestador, nrInscTomador, cnpjAssocDesp, nrInscBenef
    QString Periodo;        // perApurQui, perApurDec... of the R-4000 totals
    QString CR;             // revenue code, empty where the group has none
    QString NatRend;        // the nature of income of the R-4000 totals (Tabela 01)
    // R-9015: the totals per code sent on to the DCTFWeb (infoTotalCR), beside those the
    // closing worked out (infoCR_CNR).
    bool TotalDCTF = false;
    double VlrBase = 0;
    double VlrCR = 0;
    double VlrCRSusp = 0;
};

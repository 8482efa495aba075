#include "common/RotinasDocumento.h"

#include <gtest/gtest.h>

namespace {

struct CasoDocumento
{
    const char *nome;
    const char *texto;
    bool esperado;
};

class CNPJ : public testing::TestWithParam<CasoDocumento> {};
class CPF : public testing::TestWithParam<CasoDocumento> {};

TEST_P(CNPJ, ConfereOsDigitos) { EXPECT_EQ(fCNPJValido(QString::fromUtf8(GetParam().texto)), GetParam().esperado); }
TEST_P(CPF, ConfereOsDigitos) { EXPECT_EQ(fCPFValido(QString::fromUtf8(GetParam().texto)), GetParam().esperado); }

const auto nomeCaso = [](const testing::TestParamInfo<CasoDocumento> &info) { return std::string(info.param.nome); };

INSTANTIATE_TEST_SUITE_P(
    Casos, CNPJ,
    testing::Values(CasoDocumento{"ValidoComMascara", "11.222.333/0001-81", true},
                    CasoDocumento{"ValidoSoDigitos", "11222333000181", true},
                    CasoDocumento{"ValidoExemploDeMascara", "12.345.678/0001-95", true},
                    // A remainder below 2 gives the digit 0, never 10 or 11.
                    CasoDocumento{"PrimeiroDigitoZero", "11.222.338/0001-04", true},
                    CasoDocumento{"SegundoDigitoZero", "11.222.335/0001-70", true},
                    CasoDocumento{"PrimeiroDigitoZeroErrado", "11.222.338/0001-14", false},
                    CasoDocumento{"SeparadoresEmQualquerLugar", "112.223.33000-181", true},
                    CasoDocumento{"SegundoDigitoErrado", "11.222.333/0001-82", false},
                    CasoDocumento{"PrimeiroDigitoErrado", "11.222.333/0001-91", false},
                    CasoDocumento{"DigitosTrocados", "11.222.333/0001-18", false},
                    CasoDocumento{"CurtoDemais", "1122233300018", false},
                    CasoDocumento{"Vazio", "", false},
                    CasoDocumento{"ComLetra", "11.222.333/0001-8A", false}),
    nomeCaso);

INSTANTIATE_TEST_SUITE_P(
    Casos, CPF,
    testing::Values(CasoDocumento{"ValidoComMascara", "529.982.247-25", true},
                    CasoDocumento{"ValidoSoDigitos", "52998224725", true},
                    CasoDocumento{"ValidoOutro", "111.444.777-35", true},
                    CasoDocumento{"ValidoComDigitosZero", "987.654.321-00", true},
                    CasoDocumento{"ValidoComRestoMenorQueDois", "123.456.789-09", true},
                    CasoDocumento{"SegundoDigitoErrado", "529.982.247-26", false},
                    CasoDocumento{"PrimeiroDigitoErrado", "529.982.247-15", false},
                    CasoDocumento{"BarraNaoESeparadorDeCPF", "529.982.247/25", false},
                    CasoDocumento{"CurtoDemais", "5299822472", false}),
    nomeCaso);

} // namespace

/*
 * Wraps a PCRE2 pattern compiled at the 16-bit width, so a QString's UTF-16 buffer is matched as
 * it stands. The constructor compiles once and keeps the code in Impl. A failed compile leaves it
 * null, which fValida reports and fPrimeira treats as no match. Each search creates and frees its
 * own match data, so calls share no state beyond the compiled code.
 */
#include "export/validacao/TExpressaoRegular.h"

// Must come before the include: it selects the 16-bit variants behind names such as pcre2_compile.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

struct TExpressaoRegular::Impl
{
    pcre2_code *codigo = nullptr;
};

TExpressaoRegular::TExpressaoRegular(const QString &padrao) : d(std::make_unique<Impl>())
{
    int erro = 0;
    PCRE2_SIZE posicaoErro = 0;
    // PCRE2_UTF makes the pattern itself checked as UTF-16; a pattern that does not compile yields
    // null.
    d->codigo = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(padrao.utf16()), PCRE2_SIZE(padrao.size()),
                              PCRE2_UTF, &erro, &posicaoErro, nullptr);
}

TExpressaoRegular::~TExpressaoRegular()
{
    pcre2_code_free(d->codigo);
}

bool TExpressaoRegular::fValida() const
{
    return d->codigo != nullptr;
}

bool TExpressaoRegular::fPrimeira(const QString &texto, QString &encontrado, qsizetype inicio) const
{
    encontrado.clear();
    // inicio equal to the length is accepted, but since empty matches are refused, a search from
    // the end finds nothing.
    if (!d->codigo || inicio < 0 || inicio > texto.size())
        return false;
    pcre2_match_data *dados = pcre2_match_data_create_from_pattern(d->codigo, nullptr);
    if (!dados)
        return false;
    // The text is checked as UTF-16: one with a lone surrogate matches nothing.
    const int resultado = pcre2_match(d->codigo, reinterpret_cast<PCRE2_SPTR>(texto.utf16()),
                                      PCRE2_SIZE(texto.size()), PCRE2_SIZE(inicio),
                                      PCRE2_NOTEMPTY, dados, nullptr);
    bool achou = false;
    if (resultado > 0) {
        const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(dados);
        // ovector[0] and ovector[1] are the start and end of the whole match in code units: a
        // match from 3 to 7 gives mid(3, 4).
        encontrado = texto.mid(qsizetype(ovector[0]), qsizetype(ovector[1] - ovector[0]));
        achou = true;
    }
    pcre2_match_data_free(dados);
    return achou;
}

#pragma once

#include <QString>

#include <memory>

// A Perl-compatible regular expression over UTF-16 text (PCRE2, 16-bit), compiled once,
// with greedy quantifiers; a match is never empty. An invalid pattern matches nothing.
class TExpressaoRegular
{
public:
    explicit TExpressaoRegular(const QString &padrao);
    ~TExpressaoRegular();
    TExpressaoRegular(const TExpressaoRegular &) = delete;
    TExpressaoRegular &operator=(const TExpressaoRegular &) = delete;

    [[nodiscard]] bool fValida() const;
    // The first non-empty match at or after `inicio`; false when there is none.
    [[nodiscard]] bool fPrimeira(const QString &texto, QString &encontrado, qsizetype inicio = 0) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

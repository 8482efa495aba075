#pragma once

#include <QString>

// The revenue codes (CR) of the taxes withheld at source, as the answers R-9005 and
// R-9015 give them ("170801": the code and its two-digit variation), and the tax each
// one collects, for the people who read those answers.
namespace CodigosReceita {

// "IRRF", "CSLL", "COFINS", "PIS/Pasep", "CSRF (CSLL, COFINS e PIS/Pasep)" or the taxes
// withheld together by a federal body; every other code of these answers is income tax.
[[nodiscard]] QString fTributo(const QString &cr);

// The code (with variation "01") under which a nature of income (Tabela 01) and a tax
// ("IR", "CSLL", "COFINS", "PP", "Agreg") are collected: the local service answers with it.
[[nodiscard]] QString fCodigo(const QString &natRend, const QString &tributo);

} // namespace CodigosReceita

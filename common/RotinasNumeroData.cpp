/*
 * Number and date helpers for the ERP's text fields. They cover rounding, month names, month
 * differences between "yyyymm" periods, checks of "dd/mm/yyyy" dates and date text ready for SQL.
 * Date text is read by fixed positions and only its digits, through the text routines.
 */
#include "common/RotinasNumeroData.h"

#include <QDate>

#include "common/RotinasTexto.h"

#include <cmath>

double fArredondar(double valor, int decimais, bool truncar)
{
    const double p = std::pow(10.0, decimais);
    const double escalado = QString::number(valor * p, 'g', 15).toDouble();
    double inteiro = 0;
    // Worked example: 2.345 with 2 decimals scales to 234.5, so fracao is 0.5. Rounding gives 235
    // and 2.35, and truncating gives 2.34. For -2.345 the negative branch reaches -235.
    const double fracao = std::modf(escalado, &inteiro);
    if (!truncar) {
        if (fracao >= 0.5)
            inteiro += 1;
        else if (fracao <= -0.5)
            inteiro -= 1;
    }
    return inteiro / p;
}

QString fNomeMes(int mes, bool semCedilha)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                        "Maio",    "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",  "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return QString();
    if (mes == 3 && semCedilha)
        return QStringLiteral("Marco");
    return QString::fromUtf8(nomes[mes - 1]);
}

QString fNomeMesTabela(const QString &mes)
{
    if (fVazio(mes))
        return QString();
    bool ok = false;
    const int n = mes.trimmed().toInt(&ok);
    return ok ? fNomeMes(n) : QString();
}

int fMesesEntre(const QString &primeira, const QString &segunda)
{
    const auto meses = [](const QString &c) {
        // Example: from "202301" to "202403" gives 24291 - 24277 = 14 months. A non-numeric part
        // counts as 0.
        return c.left(4).toInt() * 12 + c.mid(4, 2).toInt();
    };
    return meses(segunda) - meses(primeira);
}

bool fDataValida(const QString &texto, bool brancoPermitido)
{
    if (brancoPermitido && fVazio(texto))
        return true;
    // The day, month and year come from the fixed slots 0-1, 3-4 and 6-9, and the separators are
    // never checked. "31/02/2024" fails only because QDate rejects the day.
    const QString dia = fSomenteNumeros(texto.mid(0, 2));
    const QString mes = fSomenteNumeros(texto.mid(3, 2));
    const QString ano = fSomenteNumeros(texto.mid(6, 4));
    if (dia.length() < 2 || mes.length() < 2 || ano.length() < 2)
        return false;
    // Years are taken as written ("18" is the year 18); the year 0, which the calendar
    // has not, counts as a leap year like 2000.
    const int a = ano.toInt();
    return QDate(a == 0 ? 2000 : a, mes.toInt(), dia.toInt()).isValid();
}

QString fDataSQL(const QString &data, bool aspas)
{
    QString r = QString(data).replace(QLatin1Char('/'), QLatin1Char('.'));
    if (aspas)
        r = QLatin1Char('\'') + r.replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
    return r;
}

/*
 * Sets up interface translations. Qt's own translations for Brazilian Portuguese are loaded when
 * found, along with a table of replacements read from an INI file in the program folder. A custom
 * translator applies the table to every translatable text, and fTraduzirInterface applies it on
 * request. The table is a static shared by both; fCarregarTraducoes refills it and returns its
 * entry count.
 */
#include "screens/comum/TraducaoInterface.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

QHash<QString, QString> &fTextos()
{
    static QHash<QString, QString> textos;
    return textos;
}

// Translates every text of every window by the interface file, whatever its context.
class TTradutorArquivo final : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // An empty table tells Qt this translator has nothing to offer.
    bool isEmpty() const override { return fTextos().isEmpty(); }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        // Context and disambiguation are ignored; an unknown text gives an empty string, which Qt
        // treats as untranslated and so keeps the original.
        return fTextos().value(QString::fromUtf8(sourceText));
    }
};

} // namespace

int fCarregarTraducoes(QApplication &app, const QString &pastaPrograma)
{
    // Set first, so QLocale() below means Brazilian Portuguese.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *qtbase = new QTranslator(&app);
    if (qtbase->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtbase);

    // Cleared before the file check, so a missing file leaves the table empty and the call returns
    // 0, with only Qt's translator installed.
    fTextos().clear();
    const QString arquivo = QDir(pastaPrograma).filePath(QStringLiteral("Traducao/Traducao_Reinf.ini"));
    if (!QFileInfo::exists(arquivo))
        return 0;
    QSettings ini(arquivo, QSettings::IniFormat);
    const QStringList chaves = ini.allKeys();
    for (const QString &chave : chaves) {
        const QString traducao = ini.value(chave).toString();
        QString original = chave;
        // QSettings reports keys inside a section as "section/key"; keeping what follows the first
        // slash makes "Janela/Salvar" match "Salvar" whatever the section, and a text repeated in
        // two sections keeps the value read last.
        const qsizetype barra = original.indexOf(QLatin1Char('/'));
        if (barra >= 0)
            original = original.mid(barra + 1);
        // Empty translations are skipped, so those texts stay as written.
        if (!traducao.isEmpty())
            fTextos().insert(original, traducao);
    }
    QApplication::installTranslator(new TTradutorArquivo(&app));
    return int(fTextos().size());
}

QString fTraduzirInterface(const QString &texto)
{
    // A text without a replacement is returned unchanged.
    return fTextos().value(texto, texto);
}

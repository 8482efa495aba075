/*
 * Tests TEventos, which holds one collection per event kind in TReinfEventos and runs generation,
 * signing, schema checks and saving over all of them through one shared TComponenteArvore. Most
 * tests fill collections with Add(), call GerarXMLs() before SaveToFiles(), and then check what
 * the component recorded (ElementosAssinados, SchemasValidados) or what Gerados lists. Generation
 * goes collection by collection in a fixed order and stops at the first error. Saving names each
 * file from the identifier's digits, the event code and the item's index.
 */
#include "ComponenteArvore.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/documents/EConversaoReinf.h"
#include "reinf/documents/TEventos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Reads a whole file. A file that cannot be opened yields a marker text instead of empty bytes, so
// a comparison with an empty document still fails.
QByteArray fConteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

} // namespace

TEST(TEventos, GeneratesCollectionByCollectionInTheFixedOrder)
{
    TComponenteArvore comp;
    TEventos eventos(comp);
    // ReinfEventos exposes one collection per event kind. Add() returns the new item, and its
    // accessor (evtInfoContri(), evtServTom(), ...) gives the event itself.
    TReinfEventos &r = eventos.ReinfEventos;
    // Added in the reverse order on purpose.
    r.R9000.Add();
    r.R2099.Add();
    r.R2098.Add();
    r.R2070.Add();
    r.R2060.Add();
    r.R2020.Add();
    r.R2010.Add();
    r.R1070.Add();
    // The two R-1000 get sequences 1 and 2, which become the last five digits of their
    // identifiers, checked below.
    r.R1000.Add().evtInfoContri().Sequencial = 1;
    r.R1000.Add().evtInfoContri().Sequencial = 2;
    // Count() adds up the items of every collection: two R-1000 plus one of each of the other
    // eight kinds gives 10.
    EXPECT_EQ(eventos.Count(), 10);
    eventos.GerarXMLs();
    // Signing follows a fixed order by kind, R-1000 first and R-9000 last, whatever order the
    // items were added in. Within R-1000 the items keep their insertion order.
    EXPECT_EQ(comp.ElementosAssinados,
              QStringLiteral("evtInfoContri,evtInfoContri,evtTabProcesso,evtServTom,evtServPrest,evtCPRB,"
                             "evtPgtosDivs,evtReabreEvPer,evtFechaEvPer,evtExclusao")
                  .split(QLatin1Char(',')));
    // Sequence 1, padded to five digits, ends the first identifier.
    EXPECT_TRUE(r.R1000[0].evtInfoContri().Id.endsWith(QStringLiteral("00001")));
    EXPECT_TRUE(r.R1000[1].evtInfoContri().Id.endsWith(QStringLiteral("00002")));
    // Every event but R-2070 is checked against its schema.
    EXPECT_EQ(comp.SchemasValidados.size(), 9);
    // Nine names are recorded, and none of them is evtPgtosDivs, the R-2070 element.
    EXPECT_FALSE(comp.SchemasValidados.join(u' ').contains(QStringLiteral("evtPgtosDivs")));

    // Clear() empties every collection.
    eventos.Clear();
    EXPECT_EQ(eventos.Count(), 0);
}

TEST(TEventos, TheFirstFailureStopsThePassAndEarlierEventsKeepTheirDocuments)
{
    TComponenteArvore comp;
    TEventos eventos(comp);
    TReinfEventos &r = eventos.ReinfEventos;
    r.R2010.Add();
    // A tpProc value outside its table makes the R-1070 conversion throw.
    r.R1070.Add().evtTabProcesso().infoProcesso.ideProcesso.tpProc = static_cast<TtpProc>(2);
    r.R1000.Add();
    // R-1000 is generated before R-1070, which throws. R-2010 comes later and is never reached.
    EXPECT_THROW(eventos.GerarXMLs(), EConversaoReinf);
    // The event finished before the failure keeps its signed XML.
    EXPECT_FALSE(r.R1000[0].evtInfoContri().XML().isEmpty());
    EXPECT_TRUE(r.R1070[0].evtTabProcesso().XML().isEmpty());
    EXPECT_TRUE(r.R2010[0].evtServTom().XML().isEmpty());
    // The generator of an event that was never reached holds no text.
    EXPECT_TRUE(r.R2010[0].evtServTom().Gerador.ArquivoFormatoXML.isEmpty());

    // A schema failure stops the pass the same way, with its message.
    TComponenteArvore invalido;
    // The test component reports every schema as invalid. With ExibirErroSchema off, the message
    // is only the short line, without the validator's text.
    invalido.SchemaValido = false;
    invalido.ExibirErroSchema = false;
    TEventos outros(invalido);
    outros.ReinfEventos.R2099.Add();
    outros.ReinfEventos.R1000.Add();
    try {
        outros.GerarXMLs();
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Falha na validação dos dados do evento: evtInfoContribuinte-v1_03_02\r\n"));
    }
    // Only R-1000 was signed, because the failure stopped the pass before R-2099.
    EXPECT_EQ(invalido.ElementosAssinados, QStringList{QStringLiteral("evtInfoContri")});
}

// One R-2010 and two R-1000: the R-1000 files come first, each named by its identifier's
// digits, its event code and its index in its collection.
TEST(TEventos, SavesEveryEventNamedByItsIdentifierKindAndIndex)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TComponenteArvore comp;
    // The "novo" subfolder does not exist yet, and SaveToFiles creates it.
    comp.PathSalvar = pasta.path() + QStringLiteral("/novo/");
    TEventos eventos(comp);
    TReinfEventos &r = eventos.ReinfEventos;
    TevtServTom &tom = r.R2010.Add().evtServTom();
    tom.Sequencial = 9;
    tom.ideContri.NrInsc = QStringLiteral("12345678000195");
    for (int seq : {7, 8}) {
        TevtInfoContri &ic = r.R1000.Add().evtInfoContri();
        ic.Sequencial = seq;
        ic.ideContri.NrInsc = QStringLiteral("12345678000195");
    }
    eventos.GerarXMLs();
    eventos.SaveToFiles();

    const QString base = comp.PathSalvar;
    // The expected Gerados entries in generation order. Each name is the Id without its letters,
    // then the event code, then the index within its collection: the second R-1000, with sequence
    // 8, gives "...00008-R-1000-1".
    struct Esperado { TTipoEvento Tipo; const char *Nome; TReinfEvento *Evento; };
    const Esperado esperados[] = {
        {TTipoEvento::teR1000, "1123456780000002018053114050900007-R-1000-0", &r.R1000[0].evtInfoContri()},
        {TTipoEvento::teR1000, "1123456780000002018053114050900008-R-1000-1", &r.R1000[1].evtInfoContri()},
        {TTipoEvento::teR2010, "1123456780000002018053114050900009-R-2010-0", &tom},
    };
    // Gerados holds one entry per saved event.
    ASSERT_EQ(eventos.Gerados.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TGeradosCollectionItem &g = eventos.Gerados[i];
        EXPECT_EQ(g.TipoEvento, esperados[i].Tipo) << i;
        EXPECT_EQ(g.PathNome, base + QLatin1String(esperados[i].Nome)) << i;
        // Each Gerados entry keeps the same bytes as the event's XML().
        EXPECT_EQ(g.XML, esperados[i].Evento->XML()) << i;
        // The document as lines of text ending in CR LF.
        EXPECT_EQ(fConteudo(g.PathNome + QStringLiteral(".xml")), esperados[i].Evento->XML() + "\r\n") << i;
    }
    // Exactly three files are made, so nothing else is left in the folder.
    EXPECT_EQ(QDir(base).entryList(QDir::Files).size(), 3);

    // A second save lists the files of that save only.
    eventos.SaveToFiles();
    // Gerados is rebuilt on each save rather than appended to, so the count is three, not six.
    EXPECT_EQ(eventos.Gerados.Count(), 3);
}

TEST(TEventos, SaveToFileReplacesTheExtensionAndReportsAFileItCannotWrite)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TComponenteArvore comp;
    // An event can be generated on its own with just a component, outside a TEventos.
    TevtExclusao e(comp);
    ASSERT_TRUE(e.GerarXML());
    // The ".txt" extension is replaced, so the file is written as evento.xml.
    e.SaveToFile(pasta.path() + QStringLiteral("/evento.txt"));
    EXPECT_EQ(fConteudo(pasta.path() + QStringLiteral("/evento.xml")), e.XML() + "\r\n");
    // A dot in a folder name is not an extension.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("v1.0")));
    // Only a dot in the last path segment counts. "evento" gets ".xml" added, and the "v1.0"
    // folder is kept.
    e.SaveToFile(pasta.path() + QStringLiteral("/v1.0/evento"));
    EXPECT_EQ(fConteudo(pasta.path() + QStringLiteral("/v1.0/evento.xml")), e.XML() + "\r\n");
    // A direct SaveToFile into a missing folder throws ECvxReinfException.
    EXPECT_THROW(e.SaveToFile(pasta.path() + QStringLiteral("/nao/existe/evento.xml")), ECvxReinfException);
}

// File names are made of the identifier's digits only, so an identifier set by the
// caller cannot lead a file out of the save folder; a folder that cannot be made is reported.
TEST(TEventos, SavingNeverLeavesTheFolderAndReportsAFolderItCannotMake)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TComponenteArvore comp;
    comp.PathSalvar = pasta.path() + QStringLiteral("/a/");
    TEventos eventos(comp);
    TevtExclusao &e = eventos.ReinfEventos.R9000.Add().evtExclusao();
    // The Id has 36 characters, so generation keeps it rather than rebuilding it. Its only digits
    // are 1, 2, 1, 2.
    e.Id = QStringLiteral("ID/../../x1/../../../tmp/evil2.xml12");
    ASSERT_EQ(e.Id.size(), 36);
    eventos.GerarXMLs();
    eventos.SaveToFiles();
    ASSERT_EQ(eventos.Gerados.Count(), 1);
    // The file name takes the digits "1212" and none of the slashes or dots, so the file lands
    // directly in PathSalvar.
    EXPECT_EQ(eventos.Gerados[0].PathNome, comp.PathSalvar + QStringLiteral("1212-R-9000-0"));
    EXPECT_EQ(QDir(comp.PathSalvar).entryList(QDir::Files), QStringList{QStringLiteral("1212-R-9000-0.xml")});

    // A plain file named "arquivo" blocks making a folder below that name.
    QFile arquivo(pasta.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    comp.PathSalvar = pasta.path() + QStringLiteral("/arquivo/sub/");
    // The folder cannot be made, so SaveToFiles throws and leaves Gerados empty.
    EXPECT_THROW(eventos.SaveToFiles(), ECvxReinfException);
    EXPECT_EQ(eventos.Gerados.Count(), 0);
}

// Without a sequence the component draws one from 0 to 99998.
TEST(TEventos, TheComponentsDrawStaysInItsRange)
{
    TComponenteArvore comp;
    QSet<int> vistos;
    for (int i = 0; i < 2000; ++i) {
        // The qualified name calls IReinfComponente's own fSortear and not any override in
        // TComponenteArvore. Every result must lie between 0 and 99998, inclusive.
        const int n = comp.IReinfComponente::fSortear(99998);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 99998);
        vistos.insert(n);
    }
    // More than 1000 distinct values in 2000 draws rules out a constant or narrow result.
    EXPECT_GT(vistos.size(), 1000);
    // With a maximum of 1, the draw gives only 0 or 1.
    for (int i = 0; i < 200; ++i)
        ASSERT_LE(comp.IReinfComponente::fSortear(1), 1);
}

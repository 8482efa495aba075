/*
 * A modal lookup dialog over one of two tables, chosen by the name passed in, with a search box, a
 * read-only grid and a "nothing found" label. Each edit restarts a 300 ms single-shot timer; when
 * it fires, the grid is reloaded through TConsultaCadastroDAO with the box's text, and showing the
 * window loads it once at once. Enter or a double click on the grid stores the current row's first
 * column as the result and accepts, while Escape in the search box rejects. Column titles and
 * widths are set on the first load only; rows are rebuilt on every load.
 */
#include "screens/comum/TFrmConsuReinf.h"

#include "common/RotinasTexto.h"
#include "erp/TConsultaCadastroDAO.h"
#include "screens/comum/NavegacaoJanela.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString TabelaUsuarios = QStringLiteral("TABREUSER");
const QString TabelaEmpresas = QStringLiteral("TABGREMPR");

struct TColuna
{
    QString titulo;
    int largura;
};

// Titles and starting pixel widths of each table's columns; any other table name gets no columns,
// so the grid stays empty.
QList<TColuna> fColunas(const QString &tabela)
{
    if (tabela == TabelaUsuarios)
        return {{QStringLiteral("Nome"), 190}, {QStringLiteral("Logado"), 70}};
    if (tabela == TabelaEmpresas)
        return {{QStringLiteral("Código"), 47}, {QStringLiteral("Razão Social"), 280}, {QStringLiteral("CNPJ"), 100}};
    return {};
}

QString fTexto(const QString &tabela, int coluna, const QVariant &valor)
{
    const QString texto = valor.toString().trimmed();
    // The users' second column is a flag: "S" shows as "SIM", "N" as "NÃO", any other value
    // unchanged.
    if (tabela == TabelaUsuarios && coluna == 1)
        return texto == QLatin1String("S") ? QStringLiteral("SIM") : texto == QLatin1String("N") ? QStringLiteral("NÃO") : texto;
    return texto;
}

} // namespace

TFrmConsuReinf::TFrmConsuReinf(const QString &StrTabela, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_tabela(StrTabela.trimmed().toUpper())
    , m_pesquisa(new QLineEdit)
    , m_grade(new QTableView)
    , m_modelo(new QStandardItemModel(this))
    , m_vazio(new QLabel(QStringLiteral("<Nenhum Dado Encontrado>")))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmConsuReinf"));
    setWindowTitle(QStringLiteral("Consulta"));
    // An unknown table keeps the generic title and the default size.
    if (m_tabela == TabelaUsuarios) {
        setWindowTitle(QStringLiteral("Consulta de Usuários"));
        resize(293, 348);
    } else if (m_tabela == TabelaEmpresas) {
        setWindowTitle(QStringLiteral("Consulta de Empresas"));
        resize(460, 348);
    }
    auto *layout = new QVBoxLayout(this);
    // Narrow margins: the columns were sized to fill the window.
    layout->setContentsMargins(4, 4, 4, 4);
    auto *rotulo = new QLabel(QStringLiteral("Pesquisar"));
    // The buddy is what lets pNomearControles name the search box "Pesquisar".
    rotulo->setBuddy(m_pesquisa);
    layout->addWidget(rotulo);
    layout->addWidget(m_pesquisa);
    m_grade->setModel(m_modelo);
    m_grade->setAccessibleName(QStringLiteral("Resultado da consulta"));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setAlternatingRowColors(true);
    m_grade->verticalHeader()->hide();
    m_grade->setWordWrap(false);
    // Rows are as tall as the font's line height plus 6 pixels.
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grade, 1);
    m_vazio->setAlignment(Qt::AlignCenter);
    m_vazio->setAccessibleName(QStringLiteral("Nenhum Dado Encontrado"));
    layout->addWidget(m_vazio);

    m_timer->setSingleShot(true);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TFrmConsuReinf::pAtualizarConsulta);
    // textEdited fires only for user typing, so setting the text from code does not start a query;
    // each key restarts the timer, so only a 300 ms pause queries.
    connect(m_pesquisa, &QLineEdit::textEdited, m_timer, qOverload<>(&QTimer::start));
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmConsuReinf::pEscolherLinha);
    // Both controls send their keys to eventFilter below.
    m_pesquisa->installEventFilter(this);
    m_grade->installEventFilter(this);
    pNomearControles(this);
    // Centred with the construction size; showEvent centres again once the window is shown.
    pCentralizarJanela(this);
}

QVariant TFrmConsuReinf::Consulta(const QString &StrTabela, int, int, const QString &, const QString &,
                                  const QString &, QWidget *pai)
{
    // The dialog lives on the stack, so the result is read after exec returns and before it is
    // destroyed.
    TFrmConsuReinf janela(StrTabela, pai);
    janela.exec();
    return janela.fResultado();
}

void TFrmConsuReinf::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    pCentralizarJanela(this);
    // The first load happens here, with an empty search text.
    pAtualizarConsulta();
    m_pesquisa->setFocus();
}

void TFrmConsuReinf::pAtualizarConsulta()
{
    // Stopping the timer keeps a pending timeout from running the same query again after a direct
    // call.
    m_timer->stop();
    const QList<TColuna> colunas = fColunas(m_tabela);
    // Only the rows are cleared; the columns set up below stay.
    m_modelo->removeRows(0, m_modelo->rowCount());
    if (!m_colunasCriadas) {
        m_modelo->setColumnCount(int(colunas.size()));
        for (int i = 0; i < colunas.size(); ++i)
            m_modelo->setHeaderData(i, Qt::Horizontal, colunas.at(i).titulo);
        for (int i = 0; i < colunas.size(); ++i)
            m_grade->setColumnWidth(i, colunas.at(i).largura);
        m_colunasCriadas = true;
    }
    // A row with fewer fields than columns shows empty cells, since value(i) yields an invalid
    // QVariant; extra fields are ignored.
    const QList<QVariantList> dados = TConsultaCadastroDAO().fListar(m_tabela, m_pesquisa->text());
    for (const QVariantList &campos : dados) {
        QList<QStandardItem *> linha;
        for (int i = 0; i < colunas.size(); ++i)
            linha.append(new QStandardItem(fTexto(m_tabela, i, campos.value(i))));
        m_modelo->appendRow(linha);
    }
    m_vazio->setVisible(m_modelo->rowCount() == 0);
    // The first row becomes current so Enter picks it without first moving the selection.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TFrmConsuReinf::pEscolherLinha()
{
    const QModelIndex atual = m_grade->currentIndex();
    // With no rows or no current row the previous result (null at first) stays, and the window
    // still closes.
    if (m_modelo->rowCount() > 0 && atual.isValid()) {
        const QString valor = m_modelo->item(atual.row(), 0)->text();
        // A company's code is read as an integer and padded by fStrZero to four digits, e.g. "12"
        // becomes "0012"; non-numeric text reads as 0.
        m_resultado = m_tabela == TabelaEmpresas ? QVariant(fStrZero(valor.toInt(), 4)) : QVariant(valor);
    }
    accept();
}

bool TFrmConsuReinf::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Escape in the search box closes with no choice; Up moves into the grid.
        if (alvo == m_pesquisa && tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (alvo == m_pesquisa && tecla == Qt::Key_Up) {
            m_grade->setFocus();
            return true;
        }
        if (alvo == m_grade && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            pEscolherLinha();
            return true;
        }
    }
    // Any other event follows the dialog's normal handling.
    return QDialog::eventFilter(alvo, evento);
}

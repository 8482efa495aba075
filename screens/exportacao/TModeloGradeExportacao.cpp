/*
 * Shows a TConjuntoDados of staged rows as a flat table whose columns come from fColunasGrade for
 * one table number. pAnexar resolves each column's field index once, along with the status, ENVIO,
 * operation and reopening fields. data then builds the text for each column type, picks row
 * colours from the status, and reads the selection box from ENVIO, which setData writes. The model
 * has no rows until pAnexar receives non-null data. FTodosSelecionados backs the header box:
 * pAnexar sets it to true, unticking any row clears it, and fAlternarTodos flips it while writing
 * the new value to every sendable row.
 */
#include "screens/exportacao/TModeloGradeExportacao.h"

#include "export/controller/TConjuntoDados.h"
#include "export/controller/TextosGradeExportacao.h"
#include "export/staging/TabelasReinf.h"

#include <QColor>
#include <QDateTime>

namespace {

// A status value as a number; -1 when empty or not a number.
int fStatus(const QVariant &status)
{
    if (status.isNull())
        return -1;
    bool ok = false;
    // Whitespace is trimmed first, so " 2 " reads as 2. Text that is not an integer gives -1, the
    // same as null.
    const int n = status.toString().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The date as the grid shows it, with hours and minutes when there is a time (the
// seconds in its tooltip).
QString fTextoData(const QVariant &valor, bool completa)
{
    if (valor.isNull())
        return QString();
    const QDateTime data = valor.toDateTime();
    if (!data.isValid())
        return valor.toString();
    if (data.time() == QTime(0, 0))
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    return data.toString(completa ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

TModeloGradeExportacao::TModeloGradeExportacao(int tabela, QObject *pai)
    : QAbstractTableModel(pai), FTabela(tabela), FColunas(fColunasGrade(tabela))
{
    // If several columns are of the Selecao type, the last one wins.
    for (int i = 0; i < FColunas.size(); ++i)
        if (FColunas.at(i).Tipo == TTipoColunaGrade::Selecao)
            FColunaSelecao = i;
}

void TModeloGradeExportacao::pAnexar(TConjuntoDados *dados)
{
    // The reset surrounds every index change, so views never read FCampos or the field indexes
    // while they are being rebuilt.
    beginResetModel();
    FDados = dados;
    FCampos.clear();
    FStatus = FEnvio = FOperacao = FReabertura = -1;
    if (FDados) {
        for (const rColunaGrade &coluna : std::as_const(FColunas))
            FCampos << FDados->fIndice(coluna.Campo);
        // The status and operation fields are named per table through fColunaStaging. ENVIO and
        // REABERTURA are looked up as given.
        FStatus = FDados->fIndice(fColunaStaging(QStringLiteral("Statu"), FTabela));
        FEnvio = FDados->fIndice(QStringLiteral("ENVIO"));
        FOperacao = FDados->fIndice(fColunaStaging(QStringLiteral("Opera"), FTabela));
        FReabertura = FDados->fIndice(QStringLiteral("REABERTURA"));
    }
    FTodosSelecionados = true;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, int(FColunas.size()) - 1);
    // Each attach announces a ticked header box, both to the header and through the signal, even
    // when it was already ticked.
    emit todosSelecionadosAlterado(true);
}

int TModeloGradeExportacao::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() || !FDados ? 0 : int(FDados->fQuantidade());
}

int TModeloGradeExportacao::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(FColunas.size());
}

QVariant TModeloGradeExportacao::fValor(int linha, const QString &radicalOuColuna) const
{
    if (!FDados)
        return QVariant();
    // The name is tried first as an exact column name. Only if that fails is it tried as a radical
    // expanded for this table.
    int indice = FDados->fIndice(radicalOuColuna);
    if (indice < 0)
        indice = FDados->fIndice(fColunaStaging(radicalOuColuna, FTabela));
    return FDados->fValor(linha, indice);
}

QString TModeloGradeExportacao::fTexto(int linha, int coluna, bool completo) const
{
    // FDados must be set and coluna must be in range; data checks both before calling.
    const QVariant valor = FDados->fValor(linha, FCampos.at(coluna));
    switch (FColunas.at(coluna).Tipo) {
    case TTipoColunaGrade::Texto:
        return valor.isNull() ? QString() : valor.toString();
    case TTipoColunaGrade::Data:
        return fTextoData(valor, completo);
    case TTipoColunaGrade::Operacao:
        // This column's text comes from the row's operation and reopening fields, not from the
        // column's own field.
        return TextosGradeExportacao::fOperacao(FTabela, FDados->fValor(linha, FOperacao), FDados->fValor(linha, FReabertura));
    case TTipoColunaGrade::Fluxo:
        return TextosGradeExportacao::fFluxo(valor);
    case TTipoColunaGrade::Status:
        return TextosGradeExportacao::fStatus(valor);
    case TTipoColunaGrade::Selecao:
        break;
    }
    return QString();
}

QColor TModeloGradeExportacao::fCorFundo(const QVariant &status)
{
    // Status 1 gives red, 2 and 3 give yellow, and 4 gives green. Any other value, including -1,
    // gives an invalid colour, so data reports nothing and the view's alternating colours show.
    switch (fStatus(status)) {
    case 1: return QColor(0xd9, 0x30, 0x2c);
    case 2:
    case 3: return QColor(0xff, 0xe4, 0x5c);
    case 4: return QColor(0x7a, 0xcc, 0x7a);
    default: return QColor();
    }
}

QColor TModeloGradeExportacao::fCorTexto(const QVariant &status)
{
    switch (fStatus(status)) {
    // White text is used only on the red background; the other known statuses use black.
    case 1: return QColor(Qt::white);
    case 2:
    case 3:
    case 4: return QColor(Qt::black);
    default: return QColor();
    }
}

QVariant TModeloGradeExportacao::data(const QModelIndex &indice, int papel) const
{
    // A missing data set, an invalid index, or a row or column out of range all give an empty
    // value for every role.
    if (!FDados || !indice.isValid() || indice.row() >= FDados->fQuantidade() || indice.column() >= FColunas.size())
        return QVariant();
    const int linha = indice.row();
    const int coluna = indice.column();
    const bool selecao = coluna == FColunaSelecao;
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tooltip asks fTexto for the full form, so a date cell shows seconds only in its
        // tooltip. The selection column has no text.
        return selecao ? QVariant() : QVariant(fTexto(linha, coluna, papel == Qt::ToolTipRole));
    case Qt::CheckStateRole: {
        if (!selecao)
            return QVariant();
        const QVariant envio = FDados->fValor(linha, FEnvio);
        // A null ENVIO marks a row that cannot be sent. It is reported as PartiallyChecked, which
        // the delegate draws as a grey, undetermined box.
        if (envio.isNull())
            return Qt::PartiallyChecked;
        return envio.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole: {
        const QColor cor = fCorFundo(FDados->fValor(linha, FStatus));
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor cor = fCorTexto(FDados->fValor(linha, FStatus));
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return FColunas.at(coluna).Tipo == TTipoColunaGrade::Texto ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                                    : QVariant(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

bool TModeloGradeExportacao::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    // Only CheckStateRole on the selection column of an existing row is accepted, and only when
    // the data has an ENVIO field.
    if (!FDados || papel != Qt::CheckStateRole || indice.column() != FColunaSelecao || indice.row() >= FDados->fQuantidade()
        || FEnvio < 0)
        return false;
    const int linha = indice.row();
    if (FDados->fValor(linha, FEnvio).isNull()) {
        // A row that cannot be sent: the box goes back to grey.
        emit dataChanged(indice, indice, {Qt::CheckStateRole});
        return false;
    }
    const bool marcado = valor.toInt() == Qt::Checked;
    FDados->pDefinirValor(linha, FEnvio, marcado);
    emit dataChanged(indice, indice, {Qt::CheckStateRole});
    // Unticking one row clears the header flag. Ticking a row never sets the flag back, even when
    // it completes the set.
    if (!marcado)
        pDefinirTodos(false);
    return true;
}

Qt::ItemFlags TModeloGradeExportacao::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (indice.column() == FColunaSelecao)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloGradeExportacao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= FColunas.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole)
        return FColunas.at(secao).Titulo;
    if (papel == Qt::CheckStateRole && secao == FColunaSelecao)
        return FTodosSelecionados ? Qt::Checked : Qt::Unchecked;
    if (papel == Qt::ToolTipRole && secao == FColunaSelecao)
        return FTodosSelecionados ? QStringLiteral("Desmarcar todos") : QStringLiteral("Marcar todos");
    return QVariant();
}

bool TModeloGradeExportacao::fAlternarTodos()
{
    // The target is the opposite of the flag. For example, with the flag true and ENVIO values
    // true, null and false, the target is false and only the first row is rewritten: null rows are
    // skipped and rows already at the target are left alone.
    const bool todos = !FTodosSelecionados;
    if (FDados && FEnvio >= 0) {
        const qsizetype n = FDados->fQuantidade();
        for (qsizetype i = 0; i < n; ++i) {
            const QVariant envio = FDados->fValor(i, FEnvio);
            if (!envio.isNull() && envio.toBool() != todos)
                FDados->pDefinirValor(i, FEnvio, todos);
        }
        // A single dataChanged covers the whole selection column, rather than one signal per
        // changed row.
        if (n > 0)
            emit dataChanged(index(0, FColunaSelecao), index(int(n) - 1, FColunaSelecao), {Qt::CheckStateRole});
    }
    // The flag follows the target even when there is no data or no ENVIO field, and the target is
    // what the method returns.
    pDefinirTodos(todos);
    return todos;
}

void TModeloGradeExportacao::pDefinirTodos(bool todos)
{
    // The signals are sent only on a real change, so unticking several rows in turn emits them
    // once.
    if (FTodosSelecionados == todos)
        return;
    FTodosSelecionados = todos;
    emit headerDataChanged(Qt::Horizontal, FColunaSelecao, FColunaSelecao);
    emit todosSelecionadosAlterado(todos);
}

// The gathering of Qt's model tester complaints that the workbench's tests rely on:
// a model that breaks a rule is caught, and a sound one passes; without this, a wrong
// category name would let every grid test pass silently.
#include "screens/apoio/ConferenciaModelos.h"

#include <gtest/gtest.h>

#include <QAbstractTableModel>

namespace {

// One row and one column whose box state is given by the test.
class TModeloMarca final : public QAbstractTableModel
{
public:
    explicit TModeloMarca(int estado) : FEstado(estado) {}

    int rowCount(const QModelIndex &pai = QModelIndex()) const override { return pai.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex &pai = QModelIndex()) const override { return pai.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override
    {
        if (!indice.isValid())
            return QVariant();
        if (papel == Qt::CheckStateRole)
            return FEstado;
        if (papel == Qt::DisplayRole)
            return QStringLiteral("linha");
        return QVariant();
    }

private:
    int FEstado;
};

struct TCasoMarca
{
    const char *Nome;
    int Estado;
    bool Queixa;
};

class ConferenciaModelos : public ::testing::TestWithParam<TCasoMarca>
{
};

TEST_P(ConferenciaModelos, RecolheAsQueixasDoTestadorDeModelos)
{
    TConferenciaModelos conferencia;
    TModeloMarca modelo(GetParam().Estado);
    conferencia.pConferir(&modelo);
    EXPECT_EQ(!conferencia.fQueixas().isEmpty(), GetParam().Queixa) << conferencia.fQueixas().join(u'\n').toStdString();
}

const TCasoMarca CasosMarca[] = {
    {"Marcada", Qt::Checked, false},
    {"Desmarcada", Qt::Unchecked, false},
    {"Indeterminada", Qt::PartiallyChecked, false},
    {"EstadoDesconhecido", 7, true},
};

INSTANTIATE_TEST_SUITE_P(Casos, ConferenciaModelos, ::testing::ValuesIn(CasosMarca),
                         [](const ::testing::TestParamInfo<TCasoMarca> &i) { return std::string(i.param.Nome); });

} // namespace

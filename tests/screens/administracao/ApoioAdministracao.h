#pragma once

#include "erp/ErpBancoTeste.h"
#include "erp/TErpDAO.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// The administration windows under test: the ERP fixture (run's database, logged user
// "ANA", messages recorded) and the finding of controls as a screen reader finds them,
// by their accessible names.
class TTesteJanelaAdministracao : public TTesteErp
{
protected:
    // The one control of the window with that accessible name and type (a test failure,
    // and nullptr, when there is none or more than one).
    template <typename T>
    static T *fControle(QWidget *janela, const QString &nome)
    {
        T *achado = nullptr;
        int quantos = 0;
        const auto controles = janela->findChildren<T *>();
        for (T *controle : controles) {
            if (controle->accessibleName() == nome) {
                achado = controle;
                ++quantos;
            }
        }
        EXPECT_EQ(quantos, 1) << "controls named \"" << nome.toStdString() << "\"";
        return quantos == 1 ? achado : nullptr;
    }

    // Shows the window and makes it the active one, so the focus moves as for a person.
    static void pMostrar(QWidget *janela)
    {
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    }

    // Types into a box as a person does: focus, then the keys.
    static void pDigitar(QWidget *caixa, const QString &texto)
    {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    static void pEnter(QWidget *controle) { QTest::keyClick(controle, Qt::Key_Return); }

    // Every control that takes the focus carries a name a screen reader can say.
    static void pConferirNomes(QWidget *janela)
    {
        const auto controles = janela->findChildren<QWidget *>();
        for (QWidget *controle : controles) {
            const bool botao = qobject_cast<QPushButton *>(controle) || qobject_cast<QToolButton *>(controle)
                               || qobject_cast<QRadioButton *>(controle) || qobject_cast<QCheckBox *>(controle);
            if (controle->focusPolicy() == Qt::NoFocus && !botao)
                continue;
            if (controle->isWindow() || !controle->isVisibleTo(janela)
                || controle->objectName().startsWith(QLatin1String("qt_")))
                continue;
            EXPECT_FALSE(controle->accessibleName().isEmpty())
                << controle->metaObject()->className() << " " << controle->objectName().toStdString();
        }
    }

    static qlonglong fLinhas(const QString &sql, const QVariantList &valores = {})
    {
        TErpDAO dao;
        auto q = dao.fCriarQuery();
        if (!dao.fAbrir(*q, sql, valores) || !q->next())
            return -1;
        return q->value(0).toLongLong();
    }
};

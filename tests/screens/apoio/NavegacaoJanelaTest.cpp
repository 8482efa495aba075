/*
 * Builds a small form in a real dialog, passes it through pInstalarEnterComoTab and
 * pNomearControles, shows it, and then checks the accessible names those helpers gave and how
 * Return, keypad Enter and Space behave on each kind of control.
 */
#include "screens/comum/NavegacaoJanela.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Enter walks the fields as Tab does, but a button still clicks and a text box keeps
// its new line; controls are found by the name a person reads.
TEST(NavegacaoJanela, EnterMoveParaOProximoControleEBotaoAindaClica)
{
    QDialog janela;
    auto *layout = new QFormLayout(&janela);
    auto *usuario = new QLineEdit;
    auto *senha = new QLineEdit;
    senha->setToolTip(QStringLiteral("Senha do usuário"));
    auto *texto = new QPlainTextEdit;
    auto *ok = new QPushButton(QStringLiteral("&OK"));
    auto *rotulo = new QLabel(QStringLiteral("&Usuário:"));
    // The buddy label "&Usuário:" is expected to name this field "Usuário", with the ampersand and
    // colon dropped; senha has no label, so its tooltip is expected as its name instead.
    rotulo->setBuddy(usuario);
    layout->addRow(rotulo, usuario);
    layout->addRow(senha);
    layout->addRow(texto);
    layout->addRow(ok);
    int cliques = 0;
    QObject::connect(ok, &QPushButton::clicked, [&cliques] { ++cliques; });
    pInstalarEnterComoTab(&janela);
    pNomearControles(&janela);
    janela.show();
    // Waiting for the window to be exposed lets the key clicks below reach a shown window that can
    // hold focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    EXPECT_EQ(usuario->accessibleName(), QStringLiteral("Usuário"));
    EXPECT_EQ(senha->accessibleName(), QStringLiteral("Senha do usuário"));
    EXPECT_EQ(ok->accessibleName(), QStringLiteral("OK"));

    usuario->setFocus();
    QTest::keyClick(usuario, Qt::Key_Return);
    EXPECT_TRUE(senha->hasFocus());
    // Keypad Enter arrives as Key_Enter with KeypadModifier, a different event from Return, and
    // must move focus just the same.
    QTest::keyClick(senha, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(texto->hasFocus());
    // In the multi-line box Return is left alone: focus stays and the text gains a newline.
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_TRUE(texto->hasFocus());
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("\n"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(cliques, 1);
}

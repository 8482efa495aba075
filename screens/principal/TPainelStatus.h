#pragma once

#include <QLabel>

// A panel of the main window's status bar: it asks for its own width, gives way when
// the bar is narrower (down to nothing) and then elides its text instead of letting it
// run under the next panel.
class TPainelStatus final : public QLabel
{
public:
    using QLabel::QLabel;

    void pDefinirLargura(int largura);
    [[nodiscard]] int fLargura() const { return m_largura; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    int m_largura = 0;
};

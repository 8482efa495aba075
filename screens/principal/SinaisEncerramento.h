#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP reach the message loop as a call of the given function,
// made from the loop (never from inside the signal handler). The handlers in place
// before are put back when the object goes. One object at a time.
class TSinaisEncerramento final : public QObject
{
public:
    explicit TSinaisEncerramento(std::function<void()> aoReceber, QObject *pai = nullptr);
    ~TSinaisEncerramento() override;

    // False when the handlers could not be installed (the reason went to the user).
    [[nodiscard]] bool fInstalado() const { return m_instalado; }

private:
    std::function<void()> m_aoReceber;
    QSocketNotifier *m_aviso = nullptr;
    bool m_instalado = false;
};

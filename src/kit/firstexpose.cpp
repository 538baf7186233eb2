#include "kit/firstexpose.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Waits for the first Expose of one top-level widget's native window, runs
// its callback and removes itself. It watches the whole application because
// the native window may not exist yet when it is installed.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWidget* window, std::function<void()> then) : QObject(qApp), m_window(window), m_then(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window && watched->isWindowType()
            && watched == m_window->windowHandle() && static_cast<QWindow*>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            deleteLater();
            m_then();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_then;
};

}  // namespace

void whenFirstExposed(QWidget* window, std::function<void()> then)
{
    if (qApp)
        qApp->installEventFilter(new ExposeWatch(window, std::move(then)));
}

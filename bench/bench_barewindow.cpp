// The yardstick of bench_startup: the smallest window a Qt desktop program
// can open as its first, a line edit and two buttons, with the same start-up
// trace as norvalis. Whatever norvalis takes beyond this is its own.
//
//   NORVALIS_STARTUP_TRACE=1 bench_barewindow

#include "kit/startuptrace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    StartupTrace::mark("main");
    QApplication app(argc, argv);
    StartupTrace::mark("qapplication");

    QWidget window;
    window.setWindowTitle(QStringLiteral("bench_barewindow"));
    auto* field = new QLineEdit(&window);
    field->setEchoMode(QLineEdit::Password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton(QStringLiteral("OK"), &window));
    buttons->addWidget(new QPushButton(QStringLiteral("Esci"), &window));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addLayout(buttons);
    window.setFixedSize(480, 330);
    StartupTrace::mark("windows");

    StartupTrace::markFirstExpose(&window);
    window.show();
    StartupTrace::mark("shown");
    return app.exec();
}

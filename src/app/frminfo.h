#pragma once
// The about window and the credits window of the main menu.

#include "shellcore/shellrules.h"

#include <QDateTime>
#include <QDialog>

#include <optional>

class LinkLabel;
class QLabel;
class QPushButton;
class QToolButton;

// The maker's addresses.
namespace Maker {
inline const QString WebSite = QStringLiteral("https://www.norvalis.it");
inline const QString Email = QStringLiteral("info@norvalis.it");
// The e-mail of the about window: a request for information about the program.
ShellOpen::Target mailLink();
}  // namespace Maker

class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    LinkLabel* lnkWeb;
    QToolButton* imgEmail;
    LinkLabel* lnkCartella;    // the data folder, opened by a click
    QLabel* lblBackup;         // when the newest backup was made
    QPushButton* btnVerifica;  // the check of the archives
    QPushButton* btnChiudi;
};

// The line of the about window on the newest backup: "Ultima copia di
// sicurezza: 07/03/2025 alle 18:30" or "Nessuna copia di sicurezza".
QString newestBackupText(const std::optional<QDateTime>& made);

class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    LinkLabel* lnkWeb;
    QPushButton* btnChiudi;
};

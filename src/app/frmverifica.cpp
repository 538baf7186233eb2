/*
 * A dialog that runs ArchiveCheck::checkFolder over the data folder and shows the outcome. A bold
 * summary line gives the number of archives checked. When there are findings, a read-only,
 * non-wrapping monospace box lists them, one finding's text per line. The check runs on every show
 * the program requests and again on "Verifica di nuovo". "Chiudi" accepts the dialog.
 */
#include "app/frmverifica.h"

#include "kit/actions.h"
#include "datafolder/archivecheck.h"
#include "kit/formkit.h"
#include "storage/appdir.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmVerifica::TfrmVerifica(QWidget* parent) : QDialog(parent)
{
    prepareWindow(this, QStringLiteral(" Verifica degli archivi"), Frame::NoBorderIcons);

    auto* intro = new QLabel(
        QStringLiteral("Controlla i byte di ogni archivio della cartella dei dati: lunghezze di testo oltre il "
                       "campo, contrassegni diversi da \"Sì\" e \"No\", date di scadenza non valide, schede "
                       "incomplete in fondo al file. Una scrittura interrotta (un programma chiuso a forza o "
                       "una mancanza di corrente) viene completata e segnalata."),
        this);
    intro->setWordWrap(true);

    lblEsito = new QLabel(this);
    lblEsito->setObjectName(QStringLiteral("lblEsito"));
    lblEsito->setWordWrap(true);
    lblEsito->setStyleSheet(QStringLiteral("font: bold 10pt 'Verdana'; color: #1F4E79;"));

    txtProblemi = new QPlainTextEdit(this);
    txtProblemi->setObjectName(QStringLiteral("txtProblemi"));
    txtProblemi->setReadOnly(true);
    // No wrapping keeps one finding per visual line; long lines scroll sideways instead.
    txtProblemi->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtProblemi->setFont(QFont(QStringLiteral("Courier New"), 10));

    btnVerifica = new QPushButton(QStringLiteral("Verifica di nuovo"), this);
    btnVerifica->setObjectName(QStringLiteral("btnVerifica"));
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    for (QPushButton* b : {btnVerifica, btnChiudi})
        b->setMinimumSize(130, 32);
    Actions::onClick(btnVerifica, this, &TfrmVerifica::btnVerificaClick);
    Actions::onClick(btnChiudi, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnVerifica);
    buttons->addWidget(btnChiudi);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(intro);
    layout->addWidget(lblEsito);
    layout->addWidget(txtProblemi, 1);
    layout->addLayout(buttons);
    resize(760, 460);
}

void TfrmVerifica::btnVerificaClick()
{
    // The wait cursor covers only the check itself, which runs synchronously and blocks the window
    // until it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ArchiveCheck::FolderReport report = ArchiveCheck::checkFolder(AppDir::path());
    QApplication::restoreOverrideCursor();
    QStringList lines;
    for (const ArchiveCheck::Finding& finding : report.findings)
        lines << finding.text();
    txtProblemi->setPlainText(lines.join(QLatin1Char('\n')));
    // With no findings the box is hidden and only the summary line shows.
    txtProblemi->setVisible(!lines.isEmpty());
    // The problem count is the number of findings. For example, 12 archives with 3 findings read
    // "Archivi controllati: 12. Problemi trovati: 3." followed by the advice.
    if (lines.isEmpty())
        lblEsito->setText(QStringLiteral("Archivi controllati: %1. Nessun problema trovato.").arg(report.archives));
    else
        lblEsito->setText(QStringLiteral("Archivi controllati: %1. Problemi trovati: %2. Le schede indicate vanno "
                                         "ricontrollate e corrette dalle schermate, o l'archivio ripristinato "
                                         "da una copia di sicurezza.")
                              .arg(report.archives)
                              .arg(lines.size()));
    // After every check the focus lands on Chiudi, so a keyboard user can close at once.
    btnChiudi->setFocus(Qt::OtherFocusReason);
}

void TfrmVerifica::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on un-minimising; only
    // shows the program itself triggers rerun the check.
    if (!event->spontaneous())
        btnVerificaClick();
}

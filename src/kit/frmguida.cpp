/*
 * Builds the help dialog: a logo band, a title, read-only wrapped text, and a PDF icon and link
 * that both open the installed manual. showHelp creates the dialog on the stack, fills the title
 * and the text with each CR LF doubled into a blank line, fixes its size and runs it modally. The
 * topic overload looks the title and body up in HelpTexts and passes them on.
 */
#include "kit/frmguida.h"

#include "kit/actions.h"
#include "storage/dates.h"
#include "shellcore/helptexts.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "storage/appdir.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One size serves both showEvent and showHelp, so the window has the same dimensions however it is
// opened.
constexpr QSize HelpSize(676, 598);
}

TfrmGuida::TfrmGuida(QWidget* parent) : QDialog(parent)
{
    prepareWindow(this, QStringLiteral(" Guida all'utilizzo del software"), Frame::NoBorderIcons);
    QLabel* band = logoBand(this, QSize(300, 80));

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    lblTitolo->setStyleSheet(QStringLiteral("color: #DC143C;"));

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setAccessibleName(QStringLiteral("Testo della guida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    // The text box keeps a fixed size inside the layout and is centred horizontally in it.
    txtGuida->setFixedSize(625, 350);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lines wrap at the widget width, so a horizontal scroll bar would never be needed.
    txtGuida->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    imgPDF = pictureButton(QStringLiteral("imgPDF"), QStringLiteral(":/icons/pdf.svg"), QSize(32, 32),
                           QStringLiteral("Guida in formato PDF"), this);
    lnkWeb = new LinkLabel(QStringLiteral("Visualizza guida in formato PDF"), this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    lnkWeb->setFont(linkFont);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setMinimumSize(100, 32);
    // Without auto-default, Chiudi does not become the default button just by getting focus.
    btnChiudi->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(imgPDF);
    bottom->addWidget(lnkWeb);
    bottom->addStretch();
    bottom->addWidget(btnChiudi);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 12, 24, 16);
    body->setSpacing(10);
    body->addWidget(lblTitolo);
    body->addWidget(txtGuida, 0, Qt::AlignHCenter);
    body->addLayout(bottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(body);
    // The final stretch takes any spare height, so the band and body stay at the top.
    layout->addStretch();

    Actions::on(lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::lnkWebClick);
    // The icon and the link share one slot, so both open the same manual.
    Actions::onClick(imgPDF, this, &TfrmGuida::lnkWebClick);
    Actions::onClick(btnChiudi, this, &QDialog::accept);
}

void TfrmGuida::lnkWebClick()
{
    // The manual comes with the program, not with the data.
    TMisc::Open(ShellOpen::file(AppDir::installedFile(QStringLiteral("Guida.pdf"))), this);
}

void TfrmGuida::showEvent(QShowEvent* event)
{
    // The size is fixed before the base show and the centring, so the window is centred at its
    // final size.
    setFixedSize(HelpSize);
    QDialog::showEvent(event);
    centre(this);
}

void showHelp(QWidget* owner, const QString& title, const QString& text)
{
    // The dialog lives on the stack and is destroyed when runModal returns and this function
    // exits.
    TfrmGuida help(owner);
    help.lblTitolo->setText(title);
    // Paragraphs come joined by CR LF; a blank line between them reads better.
    QString shown = text;
    // For example, "Uno\r\nDue" becomes "Uno\n\nDue", which shows as two paragraphs with a blank
    // line between them.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n\n"));
    help.txtGuida->setPlainText(shown);
    help.setFixedSize(HelpSize);
    Ui::runModal(help);
}

void showHelp(QWidget* owner, const QString& topicId)
{
    // The topic's title and body go to the overload above, so both paths format the text the same
    // way.
    const HelpTexts::Topic& topic = HelpTexts::topic(topicId);
    showHelp(owner, topic.title, topic.body);
}

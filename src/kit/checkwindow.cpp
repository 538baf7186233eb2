/*
 * Implements the shared identifier-check window. The constructor lays out a banner, a title, an
 * entry field and two buttons from a Look given by each kind of check. Field text is normalised
 * while typing, and its length limit follows the text handed over. "Controlla" asks Checks::check
 * for the verdict and closes the window when the result says so. openCheck chooses the window
 * class by kind, hands over the trimmed text and runs the window modally.
 */
#include "kit/checkwindow.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "kit/frmcarta.h"
#include "kit/frmcodfisc.h"
#include "kit/frmiban.h"
#include "kit/frmpartitaiva.h"
#include "storage/textfield.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Size of the banner picture area. Its height is also the fixed height of the banner label.
constexpr QSize BannerSize(500, 100);

}  // namespace

TfrmControllo::TfrmControllo(Checks::Field kind, const Look& look, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_top(look.top)
{
    prepareWindow(this, look.caption, Frame::NoBorderIcons, Background::Default);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    setPictureWhenShown(imgLogo, look.banner, BannerSize);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setFixedHeight(BannerSize.height());

    lblTitolo = new QLabel(look.title, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setWordWrap(true);
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    lblTitolo->setStyleSheet(QStringLiteral("color: #14324F;"));

    m_field = new QLineEdit(this);
    m_field->setObjectName(look.fieldName);
    // The title above says what to do; the field is named after what it takes.
    const auto spoken = [kind] {
        switch (kind) {
        case Checks::Field::TaxCode: return QStringLiteral("Codice fiscale");
        case Checks::Field::VatNumber: return QStringLiteral("Partita IVA");
        case Checks::Field::CardNumber: return QStringLiteral("Numero della carta di credito");
        case Checks::Field::Iban: break;
        }
        return QStringLiteral("IBAN");
    };
    m_field->setAccessibleName(spoken());
    m_field->setAccessibleDescription(look.title);
    m_field->setFont(QFont(QStringLiteral("Courier New"), 20, QFont::Bold));
    // The starting limit comes from the kind. setCallerText may raise it later to fit a longer
    // handed-over text.
    m_field->setMaxLength(Checks::maxLength(kind));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setMinimumHeight(44);
    // The filter sees the field's key presses before the field does (see eventFilter).
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, this, &TfrmControllo::normaliseField);
    // textEdited fires only for the user's own edits, not for setText, so a handed-over text does
    // not trigger fitLimit straight away.
    connect(m_field, &QLineEdit::textEdited, this, &TfrmControllo::fitLimit);

    btnControlla = new QPushButton(QStringLiteral("Controlla"), this);
    btnControlla->setObjectName(QStringLiteral("btnControlla"));
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnControlla, btnChiudi}) {
        b->setMinimumSize(104, 32);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(imgLogo);
    layout->addSpacing(4);
    layout->addWidget(lblTitolo);
    layout->addWidget(m_field);
    layout->addStretch();
    layout->addLayout(buttons);
    // The dialog's size is fixed, so the layout has to fit within 600 by 290.
    setFixedSize(600, 290);

    Actions::onClick(btnControlla, this, &TfrmControllo::btnControllaClick);
    Actions::onClick(btnChiudi, this, &QDialog::reject);
}

void TfrmControllo::normaliseField()
{
    if (!Checks::normalisesText(m_kind))
        return;
    const QString text = m_field->text();
    const QString fixed = Checks::normalised(text);
    // The setText below emits textChanged again, which calls this slot a second time. That call
    // finds the text already normalised and stops here.
    if (fixed == text)
        return;
    // Keep the cursor where it was among the characters that stay.
    qsizetype leading = 0;
    // The cursor is moved back by the number of leading characters at or below space. For example,
    // "  abc" with the cursor at 5 gives 5 - 2 = 3, clamped to the normalised text's length.
    while (leading < text.size() && text.at(leading).unicode() <= u' ')
        ++leading;
    const int cursor = int(qBound<qsizetype>(0, m_field->cursorPosition() - leading, fixed.size()));
    m_field->setText(fixed);
    m_field->setCursorPosition(cursor);
}

void TfrmControllo::setCallerText(const QString& text)
{
    const QString whole = Checks::asHandedOver(m_kind, text);
    // For example, with a limit of 16 and a 20-character handed-over text, the limit becomes 20,
    // so the whole text goes into the field.
    m_field->setMaxLength(std::max(Checks::maxLength(m_kind), int(whole.size())));
    m_field->setText(whole);
}

void TfrmControllo::fitLimit()
{
    // A handed-over text longer than the limit may be shortened; once it is,
    // the limit is back where typing alone would have kept it.
    const int limit = std::max(Checks::maxLength(m_kind), int(m_field->text().size()));
    if (limit == m_field->maxLength())
        return;
    // A new limit puts the text in again, which moves the cursor to the end.
    const int cursor = m_field->cursorPosition();
    m_field->setMaxLength(limit);
    m_field->setCursorPosition(cursor);
}

void TfrmControllo::btnControllaClick()
{
    const Checks::CheckResult result = Checks::check(m_kind, m_field->text());
    switch (result.notice) {
    case Checks::Notice::Warning: Ui::warning(this, result.message); break;
    case Checks::Notice::Information: Ui::information(this, result.message); break;
    case Checks::Notice::None: break;
    }
    // When the result does not close the window, the focus goes back to the field for another try.
    if (result.closesWindow()) {
        accept();
    } else {
        m_field->setFocus();
    }
}

void TfrmControllo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring comes after the base class has shown the dialog, so it uses the dialog's final
    // size.
    centre(this);
    m_field->setFocus();
}

void TfrmControllo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient is vertical, running from m_top at y = 0 to white at the bottom edge.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
}

bool TfrmControllo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // FocusButton and Discard consume the key press, so the field never receives it. Pass
            // lets the field handle it.
            switch (Checks::keyAction(m_kind, key->key(), key->text())) {
            case Checks::KeyAction::FocusButton: btnControlla->setFocus(Qt::TabFocusReason); return true;
            case Checks::KeyAction::Discard: return true;
            case Checks::KeyAction::Pass: break;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // Normalisation also runs after every key release in the field, in addition to the
            // textChanged connection.
            normaliseField();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void openCheck(QWidget* owner, Checks::Field kind, const QString& fieldText)
{
    // The window is owned here and destroyed when the modal run returns.
    std::unique_ptr<TfrmControllo> window;
    switch (kind) {
    case Checks::Field::TaxCode: window = std::make_unique<TfrmCodFisc>(owner); break;
    case Checks::Field::VatNumber: window = std::make_unique<TfrmPartitaIva>(owner); break;
    case Checks::Field::CardNumber: window = std::make_unique<TfrmCarta>(owner); break;
    case Checks::Field::Iban: window = std::make_unique<TfrmIban>(owner); break;
    }
    window->setCallerText(TextField::trimmed(fieldText));
    Ui::runModal(*window);
}

void openTaxCodeCheck(QWidget* owner, const QString& fieldText)
{
    // Checks::fieldForTaxCodeText decides which kind of check this field's text gets.
    openCheck(owner, Checks::fieldForTaxCodeText(fieldText), fieldText);
}

/*
 * Moves text between a record and a form's controls, finding each field's control by name under
 * the form and never inside another window. fill and setText write controls, read and texts
 * collect them, clear empties them, and applyMaxLengths limits edit fields. All of them go through
 * control(), which tries the name prefixes in a fixed order.
 */
#include "kit/formbinding.h"

#include "storage/textfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace FormBinding {
namespace {

// Only these four control kinds carry text: any other widget reads as an empty string, and
// setTextOf leaves it unchanged.
QString textOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

void setTextOf(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        // A text longer than its field shows from its beginning.
        e->setCursorPosition(0);
    } else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
}

// The widget named `name` under `parent`, nearest level first; the search
// never enters another window (a dialog the screen has opened, whose own
// fields may carry the same names).
QWidget* findInForm(const QWidget* parent, const QString& name)
{
    // All direct children are checked before any descent, so a control on the form itself wins
    // over a same-named one deeper in a panel.
    const QObjectList& children = parent->children();
    for (QObject* child : children)
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow() && child->objectName() == name)
            return static_cast<QWidget*>(child);
    for (QObject* child : children)
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            if (QWidget* found = findInForm(static_cast<QWidget*>(child), name))
                return found;
    return nullptr;
}

}  // namespace

QWidget* control(QWidget* form, const QString& field)
{
    // Prefixes are tried in this order: with both txtNome and lblNome present, txtNome is the
    // control.
    for (const char* prefix : {"txt", "chk", "lbl"})
        if (QWidget* w = findInForm(form, QLatin1String(prefix) + field))
            return w;
    return nullptr;
}

void fill(QWidget* form, const Record& record)
{
    const RecordLayout& layout = record.layout();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const RecordLayout::Field& f = layout.field(i);
        // Reserved fields are never bound, even when a widget with a matching name exists.
        QWidget* w = f.kind == FieldKind::Reserved ? nullptr : control(form, f.name);
        if (!w)
            continue;
        if (auto* check = qobject_cast<QCheckBox*>(w)) {
            // flag() gives no value for any text other than the two flag words, and then the box
            // keeps its state.
            if (const auto yes = record.flag(f.name))
                check->setChecked(*yes);
        } else {
            setTextOf(w, record.text(i));
        }
    }
}

void setText(QWidget* form, const QString& field, const QString& text)
{
    if (QWidget* w = control(form, field))
        setTextOf(w, text);
}

Record read(QWidget* form, const RecordLayout& layout)
{
    // Starts from a new record of the layout, so Reserved fields and fields with no control keep
    // what a new record holds.
    Record record(layout);
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const RecordLayout::Field& f = layout.field(i);
        QWidget* w = f.kind == FieldKind::Reserved ? nullptr : control(form, f.name);
        if (!w)
            continue;
        if (auto* check = qobject_cast<QCheckBox*>(w))
            record.setFlag(f.name, check->isChecked());
        else
            record.setText(i, textOf(w));
    }
    return record;
}

QHash<QString, QString> texts(QWidget* form, const RecordLayout& layout)
{
    QHash<QString, QString> out;
    // Check boxes are left out, and fields with no control are absent rather than empty.
    for (const QString& name : layout.fieldNames())
        if (QWidget* w = control(form, name); w && !qobject_cast<QCheckBox*>(w))
            out.insert(name, textOf(w));
    return out;
}

void clear(QWidget* form, const RecordLayout& layout)
{
    for (const QString& name : layout.fieldNames()) {
        QWidget* w = control(form, name);
        // control() may give nullptr: qobject_cast of null is null, and the else branch tests w,
        // so missing controls are skipped.
        if (auto* check = qobject_cast<QCheckBox*>(w))
            check->setChecked(false);
        else if (w)
            setTextOf(w, QString());
    }
}

void applyMaxLengths(QWidget* form, const RecordLayout& layout)
{
    for (const auto& f : layout.fields()) {
        if (f.kind == FieldKind::Reserved)
            continue;
        QWidget* w = control(form, f.name);
        // A drop-down that is not editable has no line edit and gets no limit.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMaxLength(f.capacity);
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
            c->lineEdit()->setMaxLength(f.capacity);
    }
}

}  // namespace FormBinding

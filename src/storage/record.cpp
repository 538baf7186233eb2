/*
 * Holds one record's raw bytes over a RecordLayout and reads and writes its fields by name or
 * index. Text goes through TextField at each field's offset and capacity. Records keep a pointer
 * to the layout, so the layout must outlive them.
 */
#include "storage/record.h"

#include "storage/recordview.h"
#include "storage/textfield.h"

#include <cstring>
#include <stdexcept>

Record::Record(const RecordLayout& layout) : m_layout(&layout), m_bytes(layout.recordSize(), '\0') {}

Record::Record(const RecordLayout& layout, QByteArray bytes) : m_layout(&layout), m_bytes(std::move(bytes))
{
    // The size must match exactly; a short or long buffer would put the field offsets out of
    // reach.
    if (m_bytes.size() != layout.recordSize())
        throw std::invalid_argument("record of " + std::to_string(m_bytes.size()) + " bytes for a layout of "
                                    + std::to_string(layout.recordSize()));
}

namespace {

QString loadField(const QByteArray& bytes, const RecordLayout::Field& f)
{
    if (f.kind == FieldKind::Reserved)
        return {};
    // TextField reads at most `capacity` characters from the field's bytes.
    return TextField::load(bytes.constData() + f.offset, f.capacity);
}

void storeField(QByteArray& bytes, const RecordLayout::Field& f, QStringView value)
{
    if (f.kind == FieldKind::Reserved)
        throw std::invalid_argument("a reserved block holds no text");
    TextField::store(bytes.data() + f.offset, f.capacity, value);
}

}  // namespace

QString Record::text(QStringView name) const
{
    // An unknown name throws std::invalid_argument from RecordLayout::field.
    return loadField(m_bytes, m_layout->field(name));
}

QString Record::text(int fieldIndex) const
{
    // An out-of-range index throws from the vector's at().
    return loadField(m_bytes, m_layout->field(fieldIndex));
}

void Record::setText(QStringView name, QStringView value)
{
    storeField(m_bytes, m_layout->field(name), value);
}

void Record::setText(int fieldIndex, QStringView value)
{
    storeField(m_bytes, m_layout->field(fieldIndex), value);
}

std::optional<bool> Record::flag(QStringView name) const
{
    return RecordView(*this).flag(name);
}

void Record::setFlag(QStringView name, bool yes)
{
    const auto& f = m_layout->field(name);
    // The check is on capacity, not kind, so a text field of capacity 2 is accepted as well.
    if (f.capacity != 2)
        throw std::invalid_argument("a flag needs a field of capacity 2");
    // Three bytes is the whole field: one length byte plus a capacity of 2.
    std::memcpy(m_bytes.data() + f.offset, yes ? TextField::FlagYes : TextField::FlagNo, 3);
}

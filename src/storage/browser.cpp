/*
 * RecordBrowser steps through an archive of fixed-size records and remembers only the 1-based
 * position of the record shown, or none. Every action opens a fresh ArchiveFile inside guarded()
 * and closes it before the position changes, so an ArchiveError leaves the position as it was and
 * gives a Failed outcome with the fixed user message. The outcome builders copy the position into
 * the result after any change, so each outcome reports where the browser stands once the action is
 * over.
 */
#include "storage/browser.h"

#include "storage/archive.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

QString numberOrNothing(const std::optional<int>& position)
{
    return position ? QString::number(*position) : QString();
}

// Reads the record at `position` and closes the file: the browser changes
// its state only once the archive work is over and nothing can fail anymore.
Record readAndClose(ArchiveFile& file, int position)
{
    file.seek(position - 1);
    Record record = file.read();
    file.close();
    return record;
}

// Runs one archive action; an ArchiveError becomes the failure outcome.
template <typename Action>
BrowseOutcome guarded(Action action, BrowseOutcome onFailure)
{
    try {
        return action();
    } catch (const ArchiveError&) {
        return onFailure;
    }
}

}  // namespace

QString BrowseOutcome::positionText() const
{
    return numberOrNothing(position);
}

RecordBrowser::RecordBrowser(QString path, const RecordLayout& layout) : m_path(std::move(path)), m_layout(&layout) {}

// The position belonged to the old file, so it is forgotten and the next save appends.
void RecordBrowser::setPath(QString path)
{
    m_path = std::move(path);
    m_position.reset();
}

QString RecordBrowser::positionText() const
{
    return numberOrNothing(m_position);
}

// target gets the record count and returns the 1-based position to show, or nothing to stay where
// it is; it runs only when the archive holds records. A position out of range makes the seek or
// read throw, which guarded() turns into Failed. emptyClears decides whether an empty archive also
// forgets the position.
BrowseOutcome RecordBrowser::moveTo(const std::function<std::optional<int>(int count)>& target, bool emptyClears)
{
    return guarded(
        [this, &target, emptyClears] {
            ArchiveFile file(m_path, *m_layout);
            const int n = file.count();
            if (n == 0) {
                file.close();
                if (emptyClears)
                    m_position.reset();
                return empty();
            }
            const std::optional<int> position = target(n);
            if (!position) {
                file.close();
                return unchanged();
            }
            return shown(readAndClose(file, *position), *position);
        },
        failed());
}

BrowseOutcome RecordBrowser::first()
{
    return moveTo([](int) { return 1; });
}

BrowseOutcome RecordBrowser::previous()
{
    // At record 1 the file is not even opened.
    if (m_position == 1)
        return unchanged();
    // A position beyond the end (the file shrank meanwhile) goes to the last record.
    return moveTo([this](int n) { return m_position ? std::min(*m_position - 1, n) : 1; });
}

BrowseOutcome RecordBrowser::next()
{
    // On an empty archive the position is emptied; at the last record nothing happens.
    return moveTo(
        [this](int n) -> std::optional<int> {
            // No position counts as 0, so the first call shows record 1; at 5 of 5 the outcome is
            // Unchanged.
            const int current = m_position.value_or(0);
            if (current >= n)
                return std::nullopt;
            return current + 1;
        },
        true);
}

BrowseOutcome RecordBrowser::last()
{
    return moveTo([](int n) { return n; });
}

BrowseOutcome RecordBrowser::save(const Record& record)
{
    return guarded(
        [this, &record] {
            ArchiveFile file(m_path, *m_layout);
            // With a position the record overwrites it in place; without one it is appended and
            // the browser moves onto it.
            if (m_position) {
                file.seek(*m_position - 1);
                file.write(record);
                file.close();
                return saved(BrowseText::ChangesSaved);
            }
            file.seek(file.count());
            file.write(record);
            // After the write the index is one past the record written, which is its 1-based
            // position: with 3 records the new one is 4.
            const int written = file.index();
            file.close();
            m_position = written;
            return saved(m_insertedText);
        },
        failed());
}

BrowseOutcome RecordBrowser::copyAsNew()
{
    return guarded(
        [this] {
            // The file is opened only to learn that it can be; then the position is forgotten, so
            // the next save appends a copy.
            ArchiveFile file(m_path, *m_layout);
            file.close();
            m_position.reset();
            return unchanged();
        },
        failed());
}

BrowseOutcome RecordBrowser::showAt(int position)
{
    return guarded(
        [this, position] {
            ArchiveFile file(m_path, *m_layout);
            return shown(readAndClose(file, position), position);
        },
        failed());
}

BrowseOutcome RecordBrowser::shown(Record record, int position)
{
    m_position = position;
    BrowseOutcome out;
    out.kind = BrowseOutcome::Kind::Shown;
    out.record = std::move(record);
    out.position = m_position;
    return out;
}

BrowseOutcome RecordBrowser::unchanged() const
{
    BrowseOutcome out;
    out.kind = BrowseOutcome::Kind::Unchanged;
    out.position = m_position;
    return out;
}

BrowseOutcome RecordBrowser::empty() const
{
    BrowseOutcome out;
    out.kind = BrowseOutcome::Kind::Empty;
    out.message = BrowseText::EmptyArchive;
    out.notice = BrowseOutcome::Notice::Information;
    out.position = m_position;
    return out;
}

BrowseOutcome RecordBrowser::saved(const QString& message) const
{
    BrowseOutcome out;
    out.kind = BrowseOutcome::Kind::Saved;
    out.message = message;
    out.notice = BrowseOutcome::Notice::Information;
    out.position = m_position;
    return out;
}

BrowseOutcome RecordBrowser::failed() const
{
    BrowseOutcome out;
    out.kind = BrowseOutcome::Kind::Failed;
    out.message = ArchiveError::userMessage();
    out.notice = BrowseOutcome::Notice::Error;
    out.position = m_position;
    return out;
}

/*
 * Sets out the fixed byte layout of a deadline record: 23 text fields of set capacities followed
 * by two flags. Compile-time checks hold the layout to the 1368-byte record size and the 25-field
 * count.
 */
#pragma once
// The yearly deadline archives <year>.sca: one 1368-byte record per deadline.

#include "storage/layout.h"

#include <QString>

#include <optional>

namespace deadlines {

inline constexpr auto kFields = layout::fields(
    layout::text("Giorno", 2), layout::text("Mese", 10), layout::text("Anno", 4), layout::text("Data", 10),
    layout::text("OreApp", 2), layout::text("MinutiApp", 2), layout::text("Ora", 5), layout::text("Avviso", 3),
    layout::text("Pagatore", 50), layout::text("CodFisc", 16), layout::text("NumTessera", 50),
    layout::text("Carica", 50), layout::text("TelCel", 30), layout::text("Recapito", 50), layout::text("Anticipi", 120),
    layout::text("Complessivo", 50), layout::text("Rateazione", 120), layout::text("Beneficiario", 50),
    layout::text("Dettagli", 250), layout::text("Officina", 150), layout::text("Costo", 15),
    layout::text("Contatto", 50), layout::text("Note", 250), layout::flag("DaConfermare"), layout::flag("Effettuata"));

inline constexpr int kRecordSize = 1368;
// A changed capacity, or an added or removed field, stops the build until kRecordSize is changed
// too, so the layout cannot drift from the record size unnoticed.
static_assert(layout::recordSize(kFields) == kRecordSize, "deadline record must be 1368 bytes");
static_assert(kFields.size() == 25);
static_assert(layout::capacitiesValid(kFields));

inline constexpr const char* kExtension = ".sca";

// Returns the same layout object on every call; it is built on the first call.
const RecordLayout& recordLayout();
// "2024" -> "2024.sca"; none for a year that is not four digits.
std::optional<QString> fileName(const QString& year);

}  // namespace deadlines

#pragma once
// The text side of the status panel's colour bar: which cell a click hits,
// what a click inserts, and how the colour dialog's custom colours become the
// project's palette. Entries are hexadecimal text in the platform's
// blue-green-red order.

#include "markup/ColorText.h"
#include "platform/Prompter.h"
#include "project/BasicProject.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vesnor {

// The colour bar's popup styles, one of them checked.
enum class TColorInsertStyle { ciColorOnly, ciAsBgcolor, ciAsColor };

// What a click inserts for a palette entry: the colour in HTML order, bare or
// as a BGCOLOR or COLOR attribute; lower case unless caseStyle is 0.
QString ColorInsertText(const QString& entry, TColorInsertStyle style, int caseStyle);

// The palette index under x for cells of cellWidth pixels, or nullopt right
// of the last cell.
std::optional<int> PaletteIndexAt(int x, int cellWidth, int count);

// The entry's value for painting; nullopt when it is not hexadecimal.
std::optional<TColor> PaletteColor(const QString& entry);

// Add Color on OK: the new palette from the dialog's custom colour lines
// (the text after each "="), unassigned white ("FFFFFFFF", "FFFFFF")
// dropped. Shown lists the added values, each to be shown between slashes.
struct TAddColorResult {
  QStringList Palette;
  QStringList Shown;
};
TAddColorResult PaletteFromCustomColors(const QStringList& customColors);

}  // namespace vesnor

#pragma once

class QComboBox;
class QWidget;

namespace data {
class Database;
}

namespace masterdata {

// Fills a region combo from the region tree, indented under the parents, via
// a hidden tree kept in `owner`; selects the first region.
void FillRegionCombo(data::Database& db, QWidget* owner, QComboBox* combo, bool expand);
// Selects the region item of `key`; none for 0 or an unknown key.
void SelectRegion(QComboBox* combo, int key);

} // namespace masterdata

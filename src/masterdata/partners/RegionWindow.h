#pragma once

#include "masterdata/NamedTreeWindow.h"

namespace masterdata {

// "地区资料": the region tree. A region is edited by the key its tree item
// carries; after a save the saved region stays selected for editing.
class RegionWindow : public NamedTreeWindow {
    Q_OBJECT
public:
    RegionWindow(shell::Session& session, QWidget* parent = nullptr);

protected:
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;
};

} // namespace masterdata

#pragma once

#include <QWidget>

namespace data {
class Database;
}

namespace documents {

// 删除记录: the documents the user deleted, newest first (number, kind,
// date, partner, total, operator, time of the delete).
class DeletionLogWindow : public QWidget {
    Q_OBJECT
public:
    DeletionLogWindow(data::Database& db, QWidget* parent);
};

} // namespace documents

#include "TestBooks.h"

#include "data/Schema.h"

TestBooks::TestBooks()
{
    session = std::make_unique<shell::Session>(db, messages);
    session->RunDir = Dir();
    session->CurrentOperator = QStringLiteral("管理员");
    session->WorkDate = QDate(2024, 5, 1);
    m_valid = m_dir.isValid() && data::Schema::EnsureBooks(Dir()) && db.OpenDatabase(session->DatabasePath());
}

TestBooks::~TestBooks() { db.CloseDatabase(); }

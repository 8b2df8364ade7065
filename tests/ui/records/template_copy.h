// A document made from the template in a temporary folder, opened, for the tests that print
// from real documents; and a test fixture with one, the report data environment on it.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/db/database.h"
#include "records/report_data.h"
#include "ui/test_env.h"

namespace kesta::test {

// A copy of the template named `name` in dir, writable and opened; nullptr when it cannot be made.
inline std::unique_ptr<db::Database> openTemplateCopy(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!dir.isValid() || !QFile::copy(templatePath(), path)) return nullptr;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return db::Database::open(path.toStdString());
}

class ReportDocumentTest : public ::testing::Test {
protected:
    explicit ReportDocumentTest(QString name) : name_(std::move(name)) {}
    void SetUp() override {
        db_ = openTemplateCopy(dir_, name_);
        ASSERT_TRUE(db_);
        env_.setDatabase(db_.get());
    }

    QTemporaryDir dir_;
    std::unique_ptr<db::Database> db_;
    records::DataEnv env_;

private:
    QString name_;
};

}  // namespace kesta::test

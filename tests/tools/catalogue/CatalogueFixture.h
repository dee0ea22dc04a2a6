/*
 * Writes the category and product databases that a catalogue test reads, into a data folder inside
 * the fixture's own TempHome, so the files and the redirected home folders last only as long as
 * the CatalogueFolder. Category, Product and Text build records from UTF-8 literals, turning text
 * into GBK with G so it matches what the program stores. WriteCategories and WriteProducts each
 * make the folder, create one database file at the path CatalogueFilesIn gives, then append one
 * record per entry and write its fields in order.
 */
#pragma once
// Catalogue databases written for one test in a temporary folder, with the
// program's password unless told otherwise.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "common/database/RecordDatabase.h"
#include "tools/catalogue/CatalogueFiles.h"

namespace trelvix::test {

// One category row: `parent` is written as a number and `type` as text, both under the field names
// used in WriteCategories.
struct CategoryRecord {
    FieldValue parent;  // "父项目"
    std::string type;   // GBK
};

// One product row; `typeIndex` and `name` are always written, and the rest only when they are not
// Missing.
struct ProductRecord {
    FieldValue typeIndex;
    std::string name;
    // Further fields as they are stored ("cost", "state", "info1", "img"...);
    // a Missing value, a null, leaves its field out of the record.
    std::vector<std::pair<std::string, FieldValue>> fields;
};

// The parent goes in as a stored number, so a test can also write values such as -1 for a root.
inline CategoryRecord Category(double parent, const std::string& utf8) { return {FieldValue::Number(parent), G(utf8)}; }
inline ProductRecord Product(double typeIndex, const std::string& name,
                             std::vector<std::pair<std::string, FieldValue>> fields = {}) {
    return {FieldValue::Number(typeIndex), name, std::move(fields)};
}
// Pairs a field name, kept as given, with its text turned into GBK; the value is Text, not Bytes,
// so fields that need bytes, such as "img", are built with FieldValue::Bytes instead.
inline std::pair<std::string, FieldValue> Text(const std::string& field, const std::string& utf8) {
    return {field, FieldValue::Text(G(utf8))};
}

class CatalogueFolder {
public:
    std::filesystem::path folder() const { return home_.root() / "data"; }
    CatalogueFiles files() const { return CatalogueFilesIn(folder()); }

    // A password other than kCataloguePassword gives a file that the program's own password should
    // not open, which is how a test reaches the open-failure path.
    void WriteCategories(const std::vector<CategoryRecord>& records, std::string_view password = kCataloguePassword) {
        std::filesystem::create_directories(folder());
        auto db = RecordDatabase::Create(files().categories, password, "salt");
        // ASSERT_TRUE in a void helper returns only from this helper, so the test goes on after a
        // failure here, with a partly written file.
        ASSERT_TRUE(db);
        for (const CategoryRecord& r : records) {
            ASSERT_TRUE(db->Append());
            // The field name is stored in GBK, so it is converted like the values.
            ASSERT_TRUE(db->Write(G("父项目"), r.parent));
            ASSERT_TRUE(db->WriteText("type", r.type));
        }
    }

    void WriteProducts(const std::vector<ProductRecord>& records, std::string_view password = kCataloguePassword) {
        std::filesystem::create_directories(folder());
        auto db = RecordDatabase::Create(files().products, password, "pepper");
        ASSERT_TRUE(db);
        for (const ProductRecord& r : records) {
            ASSERT_TRUE(db->Append());
            ASSERT_TRUE(db->Write("typeIndex", r.typeIndex));
            ASSERT_TRUE(db->WriteText("name", r.name));
            for (const auto& [field, value] : r.fields) {
                // Skipping Missing values is what lets a test leave a field out of one record;
                // FieldValue{} is written the same way as a field the record never had.
                if (value.kind == FieldKind::Missing) continue;
                ASSERT_TRUE(db->Write(field, value));
            }
        }
    }

private:
    // Its constructor makes the temporary root that folder() builds on, and its destructor ends
    // the redirection of HOME and the XDG folders.
    TempHome home_;
};

}  // namespace trelvix::test

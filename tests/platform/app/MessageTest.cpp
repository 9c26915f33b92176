// SPDX-License-Identifier: MIT
#include "platform/app/Message.h"

#include "platform/app/AppDefs.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// One field type: how to add, find, replace and test for it, and two values.
template <typename T>
struct FieldKind;

// Pastes Suffix onto the method names: with int32 and Int32, Add calls m.AddInt32 and Find calls
// m.FindInt32. First and Second must differ, or the tests could not tell which value they got
// back. A type whose methods take other argument forms needs a specialization by hand, as
// std::string has below.
#define FIELD_KIND(Type, Suffix, First, Second)                                                    \
    template <>                                                                                    \
    struct FieldKind<Type> {                                                                       \
        static Type first() { return First; }                                                      \
        static Type second() { return Second; }                                                    \
        static status_t Add(BMessage& m, const char* n, Type v) { return m.Add##Suffix(n, v); }    \
        static status_t Find(const BMessage& m, const char* n, int32 i, Type* v) {                 \
            return m.Find##Suffix(n, i, v);                                                        \
        }                                                                                          \
        static status_t Replace(BMessage& m, const char* n, int32 i, Type v) {                     \
            return m.Replace##Suffix(n, i, v);                                                     \
        }                                                                                          \
        static bool Has(const BMessage& m, const char* n, int32 i) { return m.Has##Suffix(n, i); } \
    };

// Only the two addresses are used, as distinct pointer values; the ints are never read.
int gPointee[2];
FIELD_KIND(bool, Bool, true, false)
FIELD_KIND(int32, Int32, -7, 1 << 30)
FIELD_KIND(int64, Int64, -1, int64(1) << 40)
FIELD_KIND(float, Float, 0.5f, -3.25f)
FIELD_KIND(BPoint, Point, BPoint(1, 2), BPoint(-3, 4.5f))
FIELD_KIND(BRect, Rect, BRect(0, 0, 15, 15), BRect(-1, -2, 3, 4))
FIELD_KIND(void*, Pointer, &gPointee[0], &gPointee[1])
#undef FIELD_KIND

template <>
struct FieldKind<std::string> {
    static std::string first() { return "first"; }
    // A hundred characters, against five in first(), so that replacing one by the other also
    // changes the length stored.
    static std::string second() { return std::string(100, 'x'); }
    static status_t Add(BMessage& m, const char* n, const std::string& v) {
        return m.AddString(n, v);
    }
    static status_t Find(const BMessage& m, const char* n, int32 i, std::string* v) {
        return m.FindString(n, i, v);
    }
    // Goes through c_str(), unlike Add, so a value with a zero byte inside would be cut short
    // here.
    static status_t Replace(BMessage& m, const char* n, int32 i, const std::string& v) {
        return m.ReplaceString(n, i, v.c_str());
    }
    static bool Has(const BMessage& m, const char* n, int32 i) { return m.HasString(n, i); }
};

// An empty fixture: it exists to carry the type parameter, which the tests read as TypeParam.
template <typename T>
class MessageFieldTest : public ::testing::Test {};

using FieldTypes = ::testing::Types<bool, int32, int64, float, BPoint, BRect, void*, std::string>;
TYPED_TEST_SUITE(MessageFieldTest, FieldTypes);

TYPED_TEST(MessageFieldTest, ValuesOfANameAreNumberedInOrder) {
    using Kind = FieldKind<TypeParam>;
    BMessage message('test');
    ASSERT_EQ(Kind::Add(message, "field", Kind::first()), B_OK);
    ASSERT_EQ(Kind::Add(message, "field", Kind::second()), B_OK);

    TypeParam found{};
    EXPECT_EQ(Kind::Find(message, "field", 0, &found), B_OK);
    EXPECT_EQ(found, Kind::first());
    EXPECT_EQ(Kind::Find(message, "field", 1, &found), B_OK);
    EXPECT_EQ(found, Kind::second());
    // Two values were added, so the valid indexes are 0 and 1, and 2 is the first one past the
    // end.
    EXPECT_EQ(Kind::Find(message, "field", 2, &found), B_BAD_INDEX);
    EXPECT_EQ(found, Kind::second()) << "a failed find leaves the output alone";
    EXPECT_TRUE(Kind::Has(message, "field", 1));
    EXPECT_FALSE(Kind::Has(message, "field", 2));
    EXPECT_FALSE(Kind::Has(message, "other", 0));
}

TYPED_TEST(MessageFieldTest, ReplaceChangesOnlyThatValue) {
    using Kind = FieldKind<TypeParam>;
    BMessage message;
    // Both values start out equal, so a replace that hit index 0 as well, or instead, shows up in
    // the finds below.
    Kind::Add(message, "field", Kind::first());
    Kind::Add(message, "field", Kind::first());
    EXPECT_EQ(Kind::Replace(message, "field", 1, Kind::second()), B_OK);
    // Replacing never appends: the index just past the last value is refused, and so is a name
    // that was never added.
    EXPECT_EQ(Kind::Replace(message, "field", 2, Kind::second()), B_BAD_INDEX);
    EXPECT_EQ(Kind::Replace(message, "missing", 0, Kind::second()), B_NAME_NOT_FOUND);

    TypeParam found{};
    Kind::Find(message, "field", 0, &found);
    EXPECT_EQ(found, Kind::first());
    Kind::Find(message, "field", 1, &found);
    EXPECT_EQ(found, Kind::second());
}

TEST(MessageTest, ANameHoldsOneType) {
    BMessage message;
    ASSERT_EQ(message.AddInt32("x", 1), B_OK);
    EXPECT_EQ(message.AddFloat("x", 1.0f), B_BAD_TYPE);
    float asFloat = 0;
    EXPECT_EQ(message.FindFloat("x", &asFloat), B_BAD_TYPE);
    EXPECT_EQ(message.ReplaceBool("x", true), B_BAD_TYPE);
    EXPECT_FALSE(message.HasBool("x"));
    // A Get has no status to return, so a type mismatch yields the caller's default, here 2.5. The
    // int32 below is still 1, so the refused add and replace did not disturb it.
    EXPECT_EQ(message.GetFloat("x", 2.5f), 2.5f);
    EXPECT_EQ(message.GetInt32("x", 0), 1);
}

TEST(MessageTest, BadArguments) {
    BMessage message;
    message.AddInt32("x", 1);
    int32 value = 0;
    EXPECT_EQ(message.FindInt32("x", -1, &value), B_BAD_INDEX);
    // A null name is a bad value, while a proper name that is not there, as "y" below, is reported
    // as not found.
    EXPECT_EQ(message.FindInt32(nullptr, &value), B_BAD_VALUE);
    EXPECT_EQ(message.AddInt32(nullptr, 1), B_BAD_VALUE);
    EXPECT_EQ(message.AddString("s", static_cast<const char*>(nullptr)), B_BAD_VALUE);
    EXPECT_EQ(message.FindInt32("y", &value), B_NAME_NOT_FOUND);
    EXPECT_EQ(message.GetString("y", "fallback"), std::string("fallback"));
}

TEST(MessageTest, CopiesAreIndependent) {
    BMessage original('orig');
    original.AddString("name", "a long string that does not fit in a small buffer");
    original.AddPoint("where", BPoint(3, 4));
    // Points at the text obtained from the original and is read again after the copy has been
    // changed and destroyed. Should copies ever share storage, changing one must not alter or free
    // this text.
    const char* kept = nullptr;
    original.FindString("name", &kept);

    {
        BMessage copy(original);
        EXPECT_EQ(copy.what, uint32('orig'));
        copy.ReplaceString("name", "changed");
        copy.AddInt32("extra", 1);
        EXPECT_EQ(copy.GetString("name", ""), std::string("changed"));
    }
    EXPECT_STREQ(kept, "a long string that does not fit in a small buffer");
    EXPECT_FALSE(original.HasInt32("extra"));

    // Starts with another code and a field of its own, since assignment must replace the whole
    // message and not merge the fields.
    BMessage assigned('othr');
    assigned.AddBool("old", true);
    assigned = original;
    EXPECT_EQ(assigned.what, uint32('orig'));
    EXPECT_FALSE(assigned.HasBool("old"));
    EXPECT_EQ(assigned.GetPoint("where", BPoint()), BPoint(3, 4));
}

TEST(MessageTest, NamesInfoAndRemoval) {
    BMessage message('what');
    message.AddInt32("a", 1);
    message.AddRect("b", BRect(0, 0, 1, 1));
    message.AddInt32("a", 2);
    // Three adds make two names, because the second "a" joins the values of the first.
    EXPECT_EQ(message.CountNames(), 2);

    type_code type = 0;
    int32 count = 0;
    EXPECT_EQ(message.GetInfo("a", &type, &count), B_OK);
    EXPECT_EQ(type, B_INT32_TYPE);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(message.GetInfo("c", &type, &count), B_NAME_NOT_FOUND);
    // The failed lookup resets the count, which held 2 from the call before.
    EXPECT_EQ(count, 0);

    // Removes both values of the name in one call, so the second call finds nothing.
    EXPECT_EQ(message.RemoveName("a"), B_OK);
    EXPECT_EQ(message.RemoveName("a"), B_NAME_NOT_FOUND);
    EXPECT_EQ(message.CountNames(), 1);
    // A removed name may come back with another type.
    EXPECT_EQ(message.AddBool("a", true), B_OK);

    // Clears the fields but keeps the code, so an emptied message can be filled again under the
    // same code.
    message.MakeEmpty();
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_EQ(message.what, uint32('what'));
}

TEST(MessageTest, SystemCodesAreDistinctFromEachOtherAndFromTheApplications) {
    const std::set<uint32> applicationCodes = {
        'stgm', 'psgm', 'sslv', 'szlv', 'stgd', 'sbcl', 'sfcl', 'give', 'kill', 'spec', 'bout',
        48,     49,     50,     51,     52,     53,     54,     55,     56,     57};
    // The list is kept by hand: a new system code is checked only once it is added here.
    const uint32 systemCodes[] = {B_QUIT_REQUESTED, B_ABOUT_REQUESTED, B_READY_TO_RUN,
                                  B_MOUSE_DOWN,     B_MOUSE_UP,        B_MOUSE_MOVED,
                                  B_KEY_DOWN,       B_WINDOW_RESIZED,  B_WINDOW_ACTIVATED};
    std::set<uint32> seen;
    for (uint32 code : systemCodes) {
        // insert() reports false in second when the code is already in the set, which means two
        // system codes are equal.
        EXPECT_TRUE(seen.insert(code).second) << "duplicate code " << code;
        EXPECT_FALSE(applicationCodes.contains(code)) << "clashes with the application: " << code;
    }
}

} // namespace

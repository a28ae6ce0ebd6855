#include "host/desktop/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace spotdiff;

TEST(JsonWriter, EscapesControlsAndReplacesWhatIsNotUtf8) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\n\r\t\x01\x1f\x7f", "\"\\n\\r\\t\\u0001\\u001f\\u007f\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        // Well-formed sequences of every length pass unchanged.
        {"é€😀", "\"é€😀\""},
        // Stray bytes, lead bytes that never start a sequence, overlong forms, surrogates and
        // code points past U+10FFFF: one U+FFFD per broken piece.
        {"\xff\xfe"
         "abc",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD"
         "abc\""},
        {"\x80", "\"\xEF\xBF\xBD\""},
        {"\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xe0\x80\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xf4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        // A sequence cut short is one piece, whether the text ends or another character follows.
        {"\xe2\x82", "\"\xEF\xBF\xBD\""},
        {"\xf0\x9f\x98"
         "a",
         "\"\xEF\xBF\xBD"
         "a\""},
        {"\xe2\x82\n", "\"\xEF\xBF\xBD\\n\""},
    };
    for (const Case& c : cases) EXPECT_EQ(jsonEscape(c.in), c.out) << c.in;
}

TEST(JsonWriter, KeysAndValuesShareTheEscaper) {
    JsonWriter w;
    w.beginObject().key("k\xff").value("v\x02").key("n").value(0.1f).endObject();
    EXPECT_EQ(w.str(), "{\"k\xEF\xBF\xBD\":\"v\\u0002\",\"n\":0.1}");
}

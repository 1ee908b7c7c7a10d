/*
 * Credit lists are parsed from text lines of list name, tab and phrase, and these tests fix what
 * is accepted, what is rejected with which message, and what the built-in lists contain.
 */
#include <gtest/gtest.h>

#include "tool/CreditLists.h"

namespace {
using tool::CreditLists;

using Strings = std::vector<std::string>;

TEST(CreditLists, ReadsEntriesInOrderSkippingCommentsAndEmptyLines) {
    // The carriage return is dropped, and the last line needs no line feed. Surrounding spaces are
    // kept in a "part" phrase, though a "whole" phrase with a trailing space is rejected.
    const CreditLists lists = CreditLists::Parse(
        "# credits\n"
        "\n"
        "whole\tCreated by\r\n"
        "part\t(c)\n"
        "whole\tLine one<b>line two\n"
        "part\t with spaces \n"
        "part\t©");
    EXPECT_EQ(lists.whole, (Strings{"Created by", "Line one<b>line two"}));
    EXPECT_EQ(lists.part, (Strings{"(c)", " with spaces ", "©"}));
}

TEST(CreditLists, RejectsMalformedLinesNamingThem) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"whole Created by\n", "line 1"}, {"# ok\nfull\tCreated by\n", "line 2"},
        {"part\t\n", "empty phrase"},     {"whole\tCreated by \n", "spaces"},
        {"whole\t\xC3(\n", "UTF-8"},      {"\tphrase\n", "unknown list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            CreditLists::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const CreditLists::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(CreditLists, BuiltInListsHoldTheGenericPhrasesAndCreditWords) {
    const CreditLists lists = CreditLists::BuiltIn();
    // This must stop the test, since the next checks index the first two entries.
    ASSERT_GE(lists.whole.size(), 2u);
    EXPECT_EQ(lists.whole[0], "Created by");
    EXPECT_EQ(lists.whole[1], "Sequenced by");
    EXPECT_EQ(lists.part, (Strings{"(c)", "midimusic", "MIDI HITS", "KARAOKE", "Copyright", "www.",
                                   ".com", "@", "©", "Email", "Sequenced"}));
}

}  // namespace

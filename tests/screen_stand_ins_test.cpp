#include <gtest/gtest.h>

#include "text/code_pages.h"

using namespace text;

// Outside a UTF-8 locale the bar graph's axis must stay readable: the
// crosses that mark every ten percent and the letter boundaries stand out
// among the tees.
TEST(ScreenStandIns, LineCharactersOfTheBarGraph) {
    struct Case {
        unsigned char byte;
        char ascii;
        char32_t unicode;
    } cases[] = {
        {0xC0, '+', U'\u2514'}, {0xC1, '-', U'\u2534'}, {0xC3, '|', U'\u251C'}, {0xC4, '-', U'\u2500'},
        {0xC5, '+', U'\u253C'}, {0xDB, '#', U'\u2588'}, {0xDC, '#', U'\u2584'}, {0xDF, '#', U'\u2580'},
        {26, '>', U'\u2192'},   {27, '<', U'\u2190'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437_to_ascii(c.byte), c.ascii) << int(c.byte);
        EXPECT_EQ(cp437_to_unicode(c.byte), c.unicode) << int(c.byte);
    }
}

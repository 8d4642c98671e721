#include "prompt/questions.h"

#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "screen/screen.h"

int ask_yes_no() {
    for (;;) {
        int key = read_plain_key();
        if (key == 'Y') key = 'y';
        if (key == 'N') key = 'n';
        if (key == 'y' || key == 'n' || key == CODE_ESC) {
            put_char_at_cursor(key, ATTR_NORMAL);
            return key;
        }
    }
}

int confirm_on_message_line(std::string_view question, int answer_col, bool erase) {
    put_string(1, 0, question, ATTR_HIGHLIGHT);
    set_cursor(1, answer_col);
    int answer = ask_yes_no();
    if (erase) clear_message_line();
    return answer;
}

// The one program state, and the filling of the "%%" placeholder of the string-table texts.
#include "state/AppState.h"

#include "model/ModelState.h"
#include "state/ProgramParts.h"

AppState app;

// The record is assigned a value-initialised one, whose padding is zero as well, so that a
// reset record is the same to the byte whatever it held before; the parts' records are
// assigned default-constructed ones.
void ResetProgramState() {
    app = AppState();
    ResetProgramParts();
    ResetModelState();
}

int FillPlaceholder(const char* templateText, const char* text, char* result, int resultSize) {
    if (result == nullptr || resultSize <= 0) return 0;
    if (templateText == nullptr) templateText = "";
    if (text == nullptr) text = "";
    int length = 0;
    auto put = [&](char c) {
        if (length < resultSize - 1) result[length++] = c;
    };
    int found = 0;
    for (const char* at = templateText; *at != '\0'; ++at) {
        if (!found && at[0] == '%' && at[1] == '%') {
            for (const char* t = text; *t != '\0'; ++t)
                put(*t);
            found = 1;
            ++at; // the second '%' of the pair
        } else {
            put(*at);
        }
    }
    result[length] = '\0';
    return found;
}

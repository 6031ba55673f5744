#include "materials/phong_json_text.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace quellmar::stratolattice::package {

namespace {

void appendTabs(std::string& out, int count) {
    out.append(count > 0 ? static_cast<size_t>(count) : 0, '\t');
}

void appendString(std::string& out, const char* text) {
    out += '"';
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 32) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// A container being printed and the next child to print.
struct Frame {
    const cJSON* container;
    const cJSON* next;
    int depth;
};

// Prints a scalar or an empty container whole, or opens a container and returns true.
bool openValue(std::string& out, const cJSON* item, int depth) {
    if (cJSON_IsObject(item)) {
        out += "{\n";
        if (item->child != nullptr) return true;
        appendTabs(out, depth - 1);
        out += '}';
    } else if (cJSON_IsArray(item)) {
        out += '[';
        if (item->child != nullptr) return true;
        out += ']';
    } else if (cJSON_IsString(item)) {
        appendString(out, item->valuestring);
    } else if (cJSON_IsNumber(item)) {
        out += formatPhongNumber(item->valuedouble);
    } else if (cJSON_IsTrue(item)) {
        out += "true";
    } else if (cJSON_IsFalse(item)) {
        out += "false";
    } else {
        out += "null";
    }
    return false;
}

}  // namespace

std::string formatPhongNumber(double x) {
    if (!std::isfinite(x)) return "null";
    char text[128];
    if (x >= INT_MIN && x <= INT_MAX && std::fabs(x - static_cast<int>(x)) <= DBL_EPSILON) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(x));
    } else if (std::fabs(std::floor(x) - x) <= DBL_EPSILON && std::fabs(x) < 1e60) {
        std::snprintf(text, sizeof text, "%.0f", x);
    } else if (std::fabs(x) < 1e-6 || std::fabs(x) > 1e9) {
        std::snprintf(text, sizeof text, "%e", x);
    } else {
        std::snprintf(text, sizeof text, "%f", x);
    }
    return text;
}

std::string printPhongJson(const cJSON* root) {
    std::string out;
    std::vector<Frame> stack;
    if (openValue(out, root, 0)) stack.push_back({root, root->child, 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const bool object = cJSON_IsObject(frame.container);
        const cJSON* item = frame.next;
        if (item == nullptr) {
            if (object) {
                out += '\n';
                appendTabs(out, frame.depth);
                out += '}';
            } else {
                out += ']';
            }
            stack.pop_back();
            continue;
        }
        frame.next = item->next;
        const int depth = frame.depth + 1;
        if (item != frame.container->child) out += object ? ",\n" : ", ";
        if (object) {
            appendTabs(out, depth);
            appendString(out, item->string);
            out += ":\t";
        }
        if (openValue(out, item, depth)) stack.push_back({item, item->child, depth});
    }
    return out;
}

}  // namespace quellmar::stratolattice::package

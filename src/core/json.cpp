#include "core/json.h"

#include "core/numeric_locale.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace quellmar::stratolattice::core::json {

namespace {

// The JSON library allocates with these: plain malloc and free, which count on the thread the allocations
// that find no memory, since the library's own calls answer such a failure with null or drop the member they
// were adding. They are the library's hooks from the moment it is loaded.
thread_local u64 failures = 0;
thread_local u64 failuresPassedOn = 0;

void* allocate(size_t size) {
    void* block = std::malloc(size);
    if (block == nullptr) ++failures;
    return block;
}

void release(void* block) {
    std::free(block);
}

const bool hooksSet = [] {
    cJSON_Hooks hooks{&allocate, &release};
    cJSON_InitHooks(&hooks);
    return true;
}();

// Throws the standard library's exception when an allocation of the JSON library failed on this thread since
// `since` failures, and since the last one passed on.
void passOnFailuresSince(u64 since) {
    if (failures == std::max(since, failuresPassedOn)) return;
    failuresPassedOn = failures;
    throw std::bad_alloc();
}

// Writes the item's key (inside an object at `depth`) and either its whole value or, for a container, its
// opening. True when a container was opened.
bool open(std::string& out, const cJSON* item, bool inObject, const PrintStyle& style, size_t depth) {
    const bool pretty = style.pretty;
    if (inObject) {
        if (pretty) out.append(depth, '\t');
        appendString(out, item->string);
        out += pretty ? ":\t" : ":";
    }
    if (cJSON_IsArray(item)) {
        out += '[';
        return true;
    }
    if (cJSON_IsObject(item)) {
        out += pretty ? "{\n" : "{";
        return true;
    }
    if (cJSON_IsNumber(item)) {
        out += style.number(item->valuedouble);
    } else if (cJSON_IsString(item)) {
        appendString(out, item->valuestring);
    } else if (cJSON_IsRaw(item)) {
        out += item->valuestring != nullptr ? item->valuestring : "";
    } else {
        out += cJSON_IsTrue(item) ? "true" : cJSON_IsFalse(item) ? "false" : "null";
    }
    return false;
}

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameKey(const char* a, const char* b) {
    for (; *a != 0 && foldAscii(*a) == foldAscii(*b); ++a, ++b) {
    }
    return foldAscii(*a) == foldAscii(*b);
}

}  // namespace

void appendString(std::string& out, const char* text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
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
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0x0F];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// The tree is freed as one list, each node's children spliced in behind it, so that no depth exhausts the
// call stack and no memory is needed: the deleter runs in destructors.
void Deleter::operator()(cJSON* item) const noexcept {
    if (item == nullptr) return;
    item->next = item->prev = nullptr;
    for (cJSON* node = item; node != nullptr;) {
        if (node->child != nullptr) {
            cJSON* last = node->child;
            while (last->next != nullptr) last = last->next;
            last->next = node->next;
            node->next = node->child;
            node->child = nullptr;
        }
        cJSON* next = node->next;
        node->next = node->prev = nullptr;
        cJSON_Delete(node);
        node = next;
    }
}

Json parse(const char* text, u64 length) {
    if (text == nullptr) return nullptr;
    const std::string copy(text, length);  // terminated, so that trailing bytes can be refused
    const char* end = nullptr;
    const ScopedCNumericLocale cLocale;
    const u64 before = failures;
    Json root(cJSON_ParseWithLengthOpts(copy.c_str(), copy.size() + 1, &end, true));
    if (root == nullptr) passOnFailuresSince(before);
    if (root == nullptr || end != copy.c_str() + copy.size()) return nullptr;
    return root;
}

Json parseLeading(const char* text, u64 length) {
    if (text == nullptr) return nullptr;
    const ScopedCNumericLocale cLocale;
    const u64 before = failures;
    Json root(cJSON_ParseWithLengthOpts(text, length, nullptr, false));
    if (root == nullptr) passOnFailuresSince(before);
    return root;
}

Json newObject() {
    static_cast<void>(hooksSet);
    const u64 before = failures;
    Json object(cJSON_CreateObject());
    if (object == nullptr) passOnFailuresSince(before);
    return object;
}

// The formatted layout is the customary one of the JSON library: an object's members stand on lines of their
// own, indented by one tab per open container, with a tab after the colon; arrays break no lines and separate
// their elements by a comma and a blank; a closing brace is indented like the line of its key.
std::string print(const cJSON* item, bool pretty) {
    PrintStyle style;
    style.pretty = pretty;
    return print(item, style);
}

std::string print(const cJSON* item, const PrintStyle& style) {
    passOnFailuresSince(0);
    const bool pretty = style.pretty;
    std::string out;
    if (item == nullptr) return out;
    const ScopedCNumericLocale cLocale;  // for `style.number`
    // One frame per open container: the container and the next child to print.
    struct Frame {
        const cJSON* container;
        const cJSON* next;
    };
    std::vector<Frame> stack;
    if (open(out, item, false, style, 0)) stack.push_back({item, item->child});
    while (!stack.empty()) {
        Frame& top = stack.back();
        const bool object = cJSON_IsObject(top.container);
        if (top.next == nullptr) {
            const bool filled = top.container->child != nullptr;
            stack.pop_back();
            if (object && pretty) {
                if (filled) out += '\n';
                const bool outdent = !filled && style.emptyObjectOutdented && !stack.empty();
                out.append(stack.size() - (outdent ? 1 : 0), '\t');
            }
            out += object ? '}' : ']';
            continue;
        }
        const cJSON* child = top.next;
        if (child != top.container->child) out += !pretty ? "," : object ? ",\n" : ", ";
        top.next = child->next;
        if (open(out, child, object, style, stack.size())) stack.push_back({child, child->child});
    }
    return out;
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // Whole numbers within int print as integers, others with 15 significant digits, or 17 when 15 would
    // not read back as exactly the same double: the customary JSON text, without its rounding losses.
    if (value == 0 && std::signbit(value)) return "-0";
    if (value == std::trunc(value) && std::fabs(value) <= 2147483647.0) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return std::string(buffer, result.ptr);
    }
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    double back = 0;
    std::from_chars(buffer, result.ptr, back);
    if (back != value) result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

bool parseNumber(const char* text, double& out) {
    if (text == nullptr || *text == 0) return false;
    const char* end = text + std::char_traits<char>::length(text);
    double value = 0;
    const auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

const cJSON* member(const cJSON* object, const char* key) {
    if (!cJSON_IsObject(object) || key == nullptr) return nullptr;
    for (const cJSON* item = object->child; item != nullptr; item = item->next) {
        if (item->string != nullptr && sameKey(item->string, key)) return item;
    }
    return nullptr;
}

float toFloat(double value) {
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

double toDouble(double value) {
    return std::clamp(value, -DBL_MAX, DBL_MAX);
}

}  // namespace quellmar::stratolattice::core::json

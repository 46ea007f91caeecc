// tarvelo-clipboard: keeps a text on the X clipboard after the program that put
// it there has ended. An X client's selection goes away with the client, so the
// lookup hands its text to this small process, which owns the CLIPBOARD
// selection and serves the text until another program takes the clipboard over.
//
// Standard input: the text (UTF-8), read to its end.
// Standard output: one byte once the outcome is known, then closed:
//   'K' the clipboard is ours, 'N' no display could be reached,
//   'F' the display was reached but the clipboard could not be taken.
// It runs in a session of its own, holds no descriptor of its starter and keeps
// no folder busy.
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "common/PosixIo.h"
#include "common/Text.h"

namespace {

constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;

enum AtomIndex {
    kClipboard,
    kUtf8String,
    kText,
    kTargets,
    kTimestamp,
    kMimeUtf8,
    kTimeProperty,
    kAtomCount
};
constexpr const char* kAtomNames[kAtomCount] = {
    "CLIPBOARD",
    "UTF8_STRING",
    "TEXT",
    "TARGETS",
    "TIMESTAMP",
    "text/plain;charset=utf-8",
    "TARVELO_CLIPBOARD_TIME",
};

void report(char outcome) {
    tarvelo::writeAll(STDOUT_FILENO, std::string_view(&outcome, 1));
    // From here on nothing of the starter stays open.
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO) ::close(null);
    }
}

std::string readAllInput() {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxTextBytes) {
            text.resize(kMaxTextBytes);
            break;
        }
    }
    return text;
}

// The text as ISO 8859-1 when every character fits; false otherwise.
bool toLatin1(const std::string& utf8, std::string& latin1) {
    for (char32_t c : tarvelo::toU32(utf8)) {
        if (c > 0xFF) return false;
        latin1 += static_cast<char>(c);
    }
    return true;
}

struct Keeper {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
    xcb_atom_t atoms[kAtomCount] = {};
    std::string utf8;
    std::string latin1;
    bool hasLatin1 = false;
    std::uint32_t maxPropertyBytes = 0;

    bool internAtoms() {
        xcb_intern_atom_cookie_t cookies[kAtomCount];
        for (int i = 0; i < kAtomCount; ++i)
            cookies[i] = xcb_intern_atom(
                connection, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
        bool ok = true;
        for (int i = 0; i < kAtomCount; ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            if (!reply) {
                ok = false;
                continue;
            }
            atoms[i] = reply->atom;
            std::free(reply);
        }
        return ok;
    }

    // A server time for taking the selection: the time of a property change on
    // our own window.
    bool fetchServerTime() {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atoms[kTimeProperty],
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const bool found = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                               reinterpret_cast<xcb_property_notify_event_t*>(event)->window == window;
            if (found) ownedSince = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            if (found) return true;
        }
        return false;
    }

    char takeClipboard() {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) return 'N';
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        if (!screen || !internAtoms()) return 'F';
        // Room left in one request for the property data.
        maxPropertyBytes = xcb_get_maximum_request_length(connection) * 4 - 64;

        window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        if (!fetchServerTime()) return 'F';
        xcb_set_selection_owner(connection, window, atoms[kClipboard], ownedSince);
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atoms[kClipboard]), nullptr);
        const bool ours = owner && owner->owner == window;
        std::free(owner);
        return ours ? 'K' : 'F';
    }

    // Puts the asked form of the text on the requestor's property; false when
    // that form cannot be given.
    bool answer(const xcb_selection_request_event_t& request, xcb_atom_t property) {
        const xcb_atom_t target = request.target;
        const auto put = [&](xcb_atom_t type, std::uint8_t format, std::uint32_t count,
                             const void* data) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, type,
                                format, count, data);
            return true;
        };
        const auto putText = [&](xcb_atom_t type, const std::string& bytes) {
            if (bytes.size() > maxPropertyBytes) return false;
            return put(type, 8, static_cast<std::uint32_t>(bytes.size()), bytes.data());
        };
        if (target == atoms[kTargets]) {
            std::vector<xcb_atom_t> targets{atoms[kTargets], atoms[kTimestamp], atoms[kUtf8String],
                                            atoms[kMimeUtf8], atoms[kText]};
            if (hasLatin1) targets.push_back(XCB_ATOM_STRING);
            return put(XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(targets.size()), targets.data());
        }
        if (target == atoms[kTimestamp]) return put(XCB_ATOM_INTEGER, 32, 1, &ownedSince);
        if (target == atoms[kUtf8String] || target == atoms[kMimeUtf8]) return putText(target, utf8);
        if (target == XCB_ATOM_STRING) return hasLatin1 && putText(XCB_ATOM_STRING, latin1);
        if (target == atoms[kText])
            return hasLatin1 ? putText(XCB_ATOM_STRING, latin1) : putText(atoms[kUtf8String], utf8);
        return false;
    }

    void serveRequest(const xcb_selection_request_event_t& request) {
        // Old clients name no property: the target stands for it.
        xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
        const bool current = request.selection == atoms[kClipboard] &&
                             (request.time == XCB_CURRENT_TIME || request.time >= ownedSince);
        if (!current || !answer(request, property)) property = XCB_NONE;

        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        char event[32] = {};
        std::memcpy(event, &notify, sizeof notify);
        xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
        xcb_flush(connection);
    }

    void serve() {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const std::uint8_t type = event->response_type & 0x7F;
            bool done = false;
            if (type == XCB_SELECTION_REQUEST) {
                serveRequest(*reinterpret_cast<xcb_selection_request_event_t*>(event));
            } else if (type == XCB_SELECTION_CLEAR) {
                done = reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection ==
                       atoms[kClipboard];
            }
            std::free(event);
            if (done) return;
        }
        // The connection to the display ended.
    }
};

}  // namespace

int main() {
    ::close_range(3, ~0U, 0);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    if (::chdir("/") != 0) {
        // Staying in the starting folder only keeps it busy.
    }

    Keeper keeper;
    keeper.utf8 = readAllInput();
    if (!tarvelo::isValidUtf8(keeper.utf8)) keeper.utf8 = tarvelo::decodeToUtf8(keeper.utf8);
    keeper.hasLatin1 = toLatin1(keeper.utf8, keeper.latin1);

    const char outcome = keeper.takeClipboard();
    report(outcome);
    if (outcome == 'K') keeper.serve();
    if (keeper.connection) xcb_disconnect(keeper.connection);
    return outcome == 'F' ? 1 : 0;
}

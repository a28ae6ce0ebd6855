#include "engine/io/KeyValueStore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>  // rename
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>  // lstat

#include "engine/base/Current.h"
#include "engine/base/Log.h"
#include "engine/base/RealChars.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"
#include "engine/io/StoreWriter.h"
#include "engine/io/XmlDocument.h"
#include "engine/io/XmlText.h"

namespace engine {

struct KeyValueStore::State {
    // Changes in the order made: a key's new value, or none when removed. Vectors that are
    // emptied, never freed, so a frame's few changes (short keys, plain values) allocate
    // nothing once the game has run a little.
    using Changes = std::vector<std::pair<std::string, std::optional<Value>>>;

    // Hashed, so a lookup costs the same at ten keys or ten thousand (a frame's sets find
    // their keys in a cache gone cold since the last frame).
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>()(key);
        }
    };
    using Entries = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    mutable std::mutex mutex;  // everything below but `written`
    Entries entries;
    // Changes not yet taken by the writer, in the order made. The first `committed` of them
    // are committed, up to readyGeneration; the rest belong to the frame under way. Only
    // commits hand changes over, so a file never holds half of what a frame changed, and a
    // commit only moves the mark: the frame's thread copies nothing.
    Changes changes;
    std::size_t committed = 0;
    Changes taking;  // the writer's: what it took from `changes`, kept for its capacity
    std::uint64_t readyGeneration = 0;
    std::uint64_t generation = 0;           // bumped by every change
    std::uint64_t submittedGeneration = 0;  // last generation handed to the writer
    // Saves are numbered on from the newest file found at the start: generation g's text
    // is save saveBase + g.
    std::uint64_t saveBase = 0;
    std::atomic<bool> flushRequested{false};
    // The writer's copy of the entries, brought up to date from `changes` before each write,
    // so the frame's thread never copies or serialises the whole store. Only writeText()
    // touches it, one call at a time (the StoreWriter's file lock).
    ValueMap written;

    // With the lock held, after every change: a store set over and over without a commit
    // keeps each key's last change only, so the list stays about the size of the store.
    void noteChange(std::string_view key, const Value* value) {
        if (value)
            changes.emplace_back(std::string(key), *value);
        else
            changes.emplace_back(std::string(key), std::nullopt);
        if (changes.size() > 1024 + 2 * entries.size()) {
            // Each side of the mark on its own, so the committed part stays whole frames.
            Changes frame(std::make_move_iterator(changes.begin() + committed),
                          std::make_move_iterator(changes.end()));
            changes.erase(changes.begin() + committed, changes.end());
            keepLastChanges(changes);
            keepLastChanges(frame);
            committed = changes.size();
            changes.insert(changes.end(), std::make_move_iterator(frame.begin()),
                           std::make_move_iterator(frame.end()));
        }
    }
    static void keepLastChanges(Changes& list) {
        Changes kept;
        kept.reserve(list.size());  // no reallocation: `seen` points into kept's keys
        std::unordered_set<std::string_view> seen;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (seen.count(it->first)) continue;
            kept.push_back(std::move(*it));
            seen.insert(kept.back().first);
        }
        list.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
    }
    // Hands the changes so far to the writer; with the lock held.
    void commitChanges() {
        committed = changes.size();
        readyGeneration = generation;
    }
};

namespace {

// The store file's element name for each entry type.
const char* elementFor(Value::Type type) {
    switch (type) {
        case Value::Type::Bool:
            return "bool";
        case Value::Type::Int:
            return "int";
        case Value::Type::Float:
            return "float";
        case Value::Type::Double:
            return "double";
        default:
            return "string";
    }
}

template <typename T>
void appendNumber(std::string& out, T v) {
    char buf[64];
    auto [end, ec] = toChars(buf, buf + sizeof buf, v);  // shortest round-trip form
    out.append(buf, ec == std::errc() ? end : buf);
}

template <typename T>
bool readNumber(std::string_view text, T& out) {
    auto [end, ec] = fromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool fail(std::string& error, const _xmlNode* node, const std::string& what) {
    error = "line " + std::to_string(XmlDocument::line(node)) + ": " + what;
    return false;
}

// A settings file is a few hundred bytes; one beyond this is not ours to load.
constexpr std::size_t kMaxStoreBytes = std::size_t(16) << 20;

bool nameTaken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;  // a link, a folder or anything else counts
}

// A free name beside path for a file that is moved aside.
std::string asideName(const std::string& path) {
    std::string base = path + ".corrupt";
    if (!nameTaken(base)) return base;
    for (int i = 1; i < 100; ++i) {
        std::string candidate = base + "." + std::to_string(i);
        if (!nameTaken(candidate)) return candidate;
    }
    return base + ".99";  // after that many, the newest replaces the last one
}

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    return Current<KeyValueStore>::require("KeyValueStore::shared");
}

void KeyValueStore::endFrame() {
    if (KeyValueStore* store = Current<KeyValueStore>::get()) store->commitPending();
}

void KeyValueStore::suspend() {
    if (KeyValueStore* store = Current<KeyValueStore>::get()) (void)store->commitAndWait();
}

KeyValueStore::KeyValueStore(std::string filePath, Options options,
                             std::function<int(int fd)> syncFile)
    : path_(std::move(filePath)),
      options_(options),
      state_(std::make_unique<State>()),
      writer_(std::make_unique<StoreWriter>(
          path_, options.backgroundWrites, [this] { return writeText(); }, std::move(syncFile))) {
    load();  // into `written`: what the file holds
    state_->entries = State::Entries(state_->written.begin(), state_->written.end());
}

KeyValueStore::~KeyValueStore() {
    // A write that fails here was told by the writer; the last good file stays.
    (void)commitAndWait();
}

bool KeyValueStore::loadFile(const std::string& path, ValueMap& entries, std::uint64_t& save,
                             std::string& error) const {
    // Anything but a regular file (a pipe, a device, a folder) is refused unread; so is one
    // too large to be a settings file.
    std::string text;
    if (!FileUtils::readFile(path, text, error, kMaxStoreBytes)) {
        error = "cannot read: " + error;
        return false;
    }
    return deserialize(text, entries, error, &save);
}

void KeyValueStore::load() {
    const bool owner = !writer_->readOnly();
    if (!owner) {
        Log::write(XmlText::printable("KeyValueStore: another running copy of the game holds '" +
                                      path_ + "'; this copy reads it and saves nothing"));
    }
    // A temporary file is what a write cut short leaves; the real file is intact. Anything
    // else there was put by someone else, and is said once. Only the copy that holds the
    // folder sweeps: the temporary files of a copy that is running are its own.
    const std::string latest = StoreWriter::latestPath(path_);
    for (const std::string& file : {path_, latest}) {
        if (!owner) break;
        for (const std::string& note : AtomicFile::removeTemporaryLeftovers(file)) {
            Log::write(XmlText::printable("KeyValueStore: removed " + note +
                                          ", found where the store's temporary files go"));
        }
    }

    std::uint64_t save = 0;
    struct stat st {};
    // Nothing stored yet; ENOTDIR: the folder is a file, which the first write reports.
    if (::lstat(path_.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        state_->written.clear();
    } else if (std::string error; !loadFile(path_, state_->written, save, error)) {
        state_->written.clear();
        save = 0;
        std::string aside = asideName(path_);
        if (!owner) {
            Log::write(XmlText::printable("KeyValueStore: '" + path_ + "' is unreadable (" + error +
                                          "); starting empty"));
        } else if (std::rename(path_.c_str(), aside.c_str()) == 0) {
            Log::write(XmlText::printable("KeyValueStore: '" + path_ + "' is unreadable (" + error +
                                          "); moved to '" + aside + "', starting empty"));
        } else {
            Log::write(XmlText::printable("KeyValueStore: '" + path_ + "' is unreadable (" + error +
                                          ") and cannot be moved aside (" + std::strerror(errno) +
                                          "); starting empty"));
        }
    }
    state_->saveBase = save;

    // The unsynced copy of a later save, left by a kill while the disk was busy.
    if (::lstat(latest.c_str(), &st) != 0) return;
    ValueMap newer;
    std::uint64_t newerSave = 0;
    std::string error;
    if (S_ISREG(st.st_mode) && loadFile(latest, newer, newerSave, error) && newerSave > save) {
        state_->written = std::move(newer);
        state_->saveBase = newerSave;
        if (owner) {
            // The synced file is behind: one write brings it up, and takes the copy away.
            state_->generation = state_->readyGeneration = 1;
            state_->flushRequested.store(true, std::memory_order_relaxed);
        }
    } else if (owner) {
        // Older than the file, or cut short by a power cut: the file is the save.
        std::error_code ec;
        std::filesystem::remove_all(latest, ec);
        if (!S_ISREG(st.st_mode)) {
            Log::write(XmlText::printable("KeyValueStore: removed '" + latest +
                                          "', which is not a file of ours"));
        }
    }
}

bool KeyValueStore::getBool(std::string_view key, bool def) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->entries.find(key);
    return it == state_->entries.end() ? def : it->second.asBool();
}

int KeyValueStore::getInt(std::string_view key, int def) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->entries.find(key);
    return it == state_->entries.end() ? def : it->second.asInt();
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->entries.find(key);
    return it == state_->entries.end() ? def : it->second.asFloat();
}

double KeyValueStore::getDouble(std::string_view key, double def) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->entries.find(key);
    return it == state_->entries.end() ? def : it->second.asDouble();
}

std::string KeyValueStore::getString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->entries.find(key);
    return it == state_->entries.end() ? std::string(def) : it->second.asString();
}

bool KeyValueStore::hasKey(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    return state_->entries.find(key) != state_->entries.end();
}

void KeyValueStore::setBool(std::string_view key, bool value) {
    set(key, Value(value));
}
void KeyValueStore::setInt(std::string_view key, int value) {
    set(key, Value(value));
}
void KeyValueStore::setFloat(std::string_view key, float value) {
    set(key, Value(value));
}
void KeyValueStore::setDouble(std::string_view key, double value) {
    set(key, Value(value));
}
void KeyValueStore::setString(std::string_view key, std::string_view value) {
    set(key, Value(value));
}

void KeyValueStore::set(std::string_view key, Value value) {
    std::lock_guard lock(state_->mutex);
    auto& entries = state_->entries;
    auto it = entries.find(key);
    if (it == entries.end()) {
        it = entries.emplace(std::string(key), std::move(value)).first;
    } else if (it->second == value) {
        return;  // same type and value: nothing to write
    } else {
        it->second = std::move(value);
    }
    state_->noteChange(key, &it->second);
    ++state_->generation;
}

void KeyValueStore::removeKey(std::string_view key) {
    std::lock_guard lock(state_->mutex);
    auto it = state_->entries.find(key);
    if (it == state_->entries.end()) return;
    state_->entries.erase(it);
    state_->noteChange(key, nullptr);
    ++state_->generation;
}

void KeyValueStore::flush() {
    state_->flushRequested.store(true, std::memory_order_relaxed);
}

void KeyValueStore::commitPending() {
    // A frame without a flush costs one atomic; one with a flush takes the lock once and, when
    // the writer already waits for a write, does not even wake it.
    if (!state_->flushRequested.exchange(false, std::memory_order_relaxed)) return;
    std::uint64_t generation;
    {
        std::lock_guard lock(state_->mutex);
        generation = state_->generation;
        // Already handed over and not failed: the writer has it.
        if (generation == state_->submittedGeneration && !writer_->lastWriteFailed()) return;
        state_->submittedGeneration = generation;
        state_->commitChanges();
    }
    writer_->submit(generation);
}

bool KeyValueStore::commitAndWait() {
    state_->flushRequested.store(false, std::memory_order_relaxed);
    std::uint64_t generation;
    {
        std::lock_guard lock(state_->mutex);
        generation = state_->generation;
        state_->submittedGeneration = generation;
        state_->commitChanges();
    }
    if (generation != writer_->writtenGeneration()) writer_->submit(generation, true);
    writer_->waitIdle();
    return writer_->writtenGeneration() >= generation;
}

std::pair<std::uint64_t, std::string> KeyValueStore::writeText() {
    State::Changes& changes = state_->taking;
    std::uint64_t generation;
    {
        std::lock_guard lock(state_->mutex);
        changes.swap(state_->changes);  // which gets back the capacity taken last time
        // A frame under way keeps its changes for a later write.
        state_->changes.insert(state_->changes.end(),
                               std::make_move_iterator(changes.begin() + state_->committed),
                               std::make_move_iterator(changes.end()));
        changes.erase(changes.begin() + state_->committed, changes.end());
        state_->committed = 0;
        generation = state_->readyGeneration;
    }
    for (auto& [key, value] : changes) {
        if (value)
            state_->written.insert_or_assign(key, std::move(*value));
        else if (auto it = state_->written.find(key); it != state_->written.end())
            state_->written.erase(it);
    }
    changes.clear();
    return {generation, serialize(state_->written, state_->saveBase + generation)};
}

std::vector<std::pair<std::string, Value>> KeyValueStore::entries() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::pair<std::string, Value>> out(state_->entries.begin(), state_->entries.end());
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

std::uint64_t KeyValueStore::writesCompleted() const {
    return writer_->writesCompleted();
}

bool KeyValueStore::lastWriteFailed() const {
    return writer_->lastWriteFailed();
}

bool KeyValueStore::readOnly() const {
    return writer_->readOnly();
}

std::string KeyValueStore::serialize(const ValueMap& entries, std::uint64_t save) {
    std::string out;
    out.reserve(64 + entries.size() * 48);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store version=\"1\"";
    if (save) {
        out += " save=\"";
        appendNumber(out, save);
        out += '"';
    }
    out += ">\n";
    for (const auto& [key, value] : entries) {
        const char* element = elementFor(value.getType());
        out += '\t';
        out += '<';
        out += element;
        if (XmlText::isValid(key)) {
            out += " key=\"";
            XmlText::appendEscaped(out, key, true);
        } else {
            out += " key64=\"" + Base64::encode(key);
        }
        out += '"';
        switch (value.getType()) {
            case Value::Type::Bool:
                out += value.asBool() ? ">true" : ">false";
                break;
            case Value::Type::Int:
                out += '>';
                appendNumber(out, value.asInt());
                break;
            case Value::Type::Float:
                out += '>';
                appendNumber(out, value.asFloat());
                break;
            case Value::Type::Double:
                out += '>';
                appendNumber(out, value.asDouble());
                break;
            default: {
                const std::string& s = value.asString();
                if (XmlText::isValid(s)) {
                    out += '>';
                    XmlText::appendEscaped(out, s);
                } else {
                    // Bytes that XML cannot carry: base64 keeps them, and keeps the file readable.
                    out += " encoding=\"base64\">" + Base64::encode(s);
                }
            }
        }
        out += "</";
        out += element;
        out += ">\n";
    }
    out += "</store>\n";
    return out;
}

bool KeyValueStore::deserialize(std::string_view text, ValueMap& out, std::string& error,
                                std::uint64_t* save) {
    out.clear();
    if (save) *save = 0;
    auto doc = XmlDocument::parse(text, error);
    if (!doc) return false;
    const _xmlNode* root = doc->root();
    std::string version;
    if (XmlDocument::name(root) != "store") {
        return fail(error, root, "the root element is not <store>");
    }
    if (!XmlDocument::attribute(root, "version", version) || version != "1") {
        return fail(error, root, "unknown store version '" + version + "'");
    }
    std::string saveText;
    std::uint64_t saveNumber = 0;
    if (XmlDocument::attribute(root, "save", saveText) && !readNumber(saveText, saveNumber)) {
        return fail(error, root, "bad save number '" + saveText + "'");
    }
    if (save) *save = saveNumber;
    for (const _xmlNode* n = XmlDocument::firstChild(root); n; n = XmlDocument::next(n)) {
        if (!XmlDocument::isElement(n)) {
            if (!XmlDocument::isBlankOrComment(n)) return fail(error, n, "stray text");
            continue;
        }
        std::string key, key64, body, why;
        if (XmlDocument::attribute(n, "key64", key64)) {
            if (!Base64::decode(key64, key)) return fail(error, n, "bad key64");
        } else if (!XmlDocument::attribute(n, "key", key)) {
            return fail(error, n, "an entry without a key");
        }
        if (!XmlDocument::leafText(n, body, why)) return fail(error, n, why);
        std::string_view type = XmlDocument::name(n);
        Value value;
        bool ok = true;
        if (type == "bool") {
            ok = body == "true" || body == "false";
            value = Value(body == "true");
        } else if (type == "int") {
            int v = 0;
            ok = readNumber(body, v);
            value = Value(v);
        } else if (type == "float") {
            float v = 0;
            ok = readNumber(body, v);
            value = Value(v);
        } else if (type == "double") {
            double v = 0;
            ok = readNumber(body, v);
            value = Value(v);
        } else if (type == "string") {
            std::string encoding;
            if (XmlDocument::attribute(n, "encoding", encoding)) {
                std::string bytes;
                ok = encoding == "base64" && Base64::decode(body, bytes);
                value = Value(std::move(bytes));
            } else {
                value = Value(std::move(body));
            }
        } else {
            return fail(error, n, "unknown entry type <" + std::string(type) + ">");
        }
        if (!ok) return fail(error, n, "bad " + std::string(type) + " for key '" + key + "'");
        out.insert_or_assign(std::move(key), std::move(value));
    }
    return true;
}

}  // namespace engine

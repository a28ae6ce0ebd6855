/*
 * Turns an RGBA picture into a complete PNG held in memory. Each band is filtered and deflated
 * with no data from its neighbours, which works because the filter looks left and not up. Threads,
 * the calling one included, claim band indexes from an atomic counter and leave each result in
 * that band's own slot. Once they have joined, the pieces are appended in row order between a
 * shared zlib header and checksum.
 */
#include "engine/render/PngEncoder.h"

#include <zlib.h>  // deflate, adler32_combine, crc32

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

namespace engine {
namespace {

// One band's result. `ok` stays false when compressBand gives up early, and encode then returns
// nothing; `length` counts the bytes before deflate, which adler32_combine needs.
struct Band {
    std::vector<uint8_t> deflated;
    uLong adler = 1;  // adler32 of nothing
    std::size_t length = 0;
    bool ok = false;
};

// Sub filter: each byte less the same channel of the pixel to its left.
void filterRow(const uint8_t* rgba, int width, int channels, uint8_t* out) {
    *out++ = 1;  // filter type Sub
    // Zeros stand in for the pixel before the first. Differences wrap modulo 256: channel values
    // 10, 250, 5 become 10, 240, 11.
    uint8_t left[4] = {0, 0, 0, 0};
    for (int x = 0; x < width; ++x, rgba += 4, out += channels) {
        for (int c = 0; c < channels; ++c) {
            out[c] = uint8_t(rgba[c] - left[c]);
            left[c] = rgba[c];
        }
    }
}

void compressBand(const uint8_t* rgba, int width, int channels, int firstRow, int rows, bool last,
                  Band& band) {
    const std::size_t rowBytes = 1 + std::size_t(width) * channels;
    std::vector<uint8_t> filtered(rowBytes * rows);
    for (int y = 0; y < rows; ++y) {
        filterRow(rgba + std::size_t(firstRow + y) * width * 4, width, channels,
                  filtered.data() + rowBytes * y);
    }
    band.length = filtered.size();
    band.adler = adler32(adler32(0, nullptr, 0), filtered.data(), uInt(filtered.size()));

    z_stream z{};
    // Raw deflate: the zlib header and the checksum are written once for all bands.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    // The spare bytes leave room for the marker a sync flush adds; if the buffer is still too
    // short, the loop doubles it.
    band.deflated.resize(deflateBound(&z, uLong(filtered.size())) + 64);
    z.next_in = filtered.data();
    z.avail_in = uInt(filtered.size());
    // Only the last band may carry deflate's final-block bit, or a decoder would stop early. A
    // sync flush ends the others on a byte boundary, so they can be joined.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    int rc = Z_OK;
    for (;;) {
        // Worked out afresh each round, since a resize may move the buffer.
        z.next_out = band.deflated.data() + z.total_out;
        z.avail_out = uInt(band.deflated.size() - z.total_out);
        rc = deflate(&z, flush);
        // A flush that filled the buffer exactly may have more to write, so Z_OK counts as done
        // only with room left over.
        if (rc == Z_STREAM_END || (rc == Z_OK && z.avail_out > 0 && z.avail_in == 0)) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
        band.deflated.resize(band.deflated.size() * 2);
    }
    band.ok = last ? rc == Z_STREAM_END : rc == Z_OK;
    band.deflated.resize(z.total_out);
    deflateEnd(&z);
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t bytes[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Appends a chunk whose data is already at the end of `out`, after its length and type.
void closeChunk(std::vector<uint8_t>& out, std::size_t typeAt) {
    // The length leaves out the four type bytes, but the CRC covers them. For IEND it is 0.
    const std::size_t length = out.size() - typeAt - 4;
    for (int i = 0; i < 4; ++i) out[typeAt - 4 + i] = uint8_t(length >> (24 - 8 * i));
    uLong crc = crc32(0, out.data() + typeAt, uInt(length + 4));
    putBigEndian(out, uint32_t(crc));
}

// Returns an index, as later inserts may move the bytes.
std::size_t openChunk(std::vector<uint8_t>& out, std::string_view type) {
    putBigEndian(out, 0);  // the length, set by closeChunk
    const std::size_t at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    return at;
}

}  // namespace

std::vector<uint8_t> PngEncoder::encode(const uint8_t* rgba, int width, int height,
                                        bool withAlpha) {
    if (!rgba || width <= 0 || height <= 0) return {};
    const int channels = withAlpha ? 4 : 3;
    // Rounds up: 100 rows make 2 bands, the second of 36 rows.
    const int bandCount = (height + kBandRows - 1) / kBandRows;
    std::vector<Band> bands(bandCount);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int b = next++; b < bandCount; b = next++) {
            const int first = b * kBandRows;
            compressBand(rgba, width, channels, first, std::min(kBandRows, height - first),
                         b == bandCount - 1, bands[b]);
        }
    };
    // hardware_concurrency may report 0. With 8 cores and 12 bands, 7 helpers join this thread; a
    // single band starts none.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int helpers = std::min<int>(bandCount, int(std::min(cores, 8u))) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: this one does the rest
        }
    }
    work();
    // The bands may be read only after this, and the threads use this function's locals.
    for (std::thread& t : threads) t.join();

    std::size_t deflated = 0;
    for (const Band& band : bands) {
        if (!band.ok) return {};
        deflated += band.deflated.size();
    }
    std::vector<uint8_t> out;
    // Signature, chunk framing, IHDR data and zlib wrapper take 63 bytes, so the output never
    // reallocates.
    out.reserve(deflated + 128);
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);

    std::size_t at = openChunk(out, "IHDR");
    putBigEndian(out, uint32_t(width));
    putBigEndian(out, uint32_t(height));
    const uint8_t header[5] = {8, uint8_t(withAlpha ? 6 : 2), 0, 0, 0};  // depth, colour type,
    out.insert(out.end(), header, header + 5);  // deflate, adaptive filtering, no interlace
    closeChunk(out, at);

    at = openChunk(out, "IDAT");
    out.push_back(0x78);  // deflate with a 32 KiB window
    out.push_back(0x01);  // fastest; makes the header a multiple of 31
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands) {
        out.insert(out.end(), band.deflated.begin(), band.deflated.end());
        // Order matters here: the second sum is shifted by its band's length.
        adler = adler32_combine(adler, band.adler, z_off_t(band.length));
    }
    putBigEndian(out, uint32_t(adler));
    closeChunk(out, at);

    at = openChunk(out, "IEND");
    closeChunk(out, at);
    return out;
}

}  // namespace engine

// A forged resource: about 500 KB of gzip that would inflate to 512 MiB. Unzip must
// give up at its cap instead of inflating it whole. Run under /usr/bin/time -v to see
// the peak memory as well.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/ZipClass.h"

namespace {

std::vector<std::uint8_t> GzipOfZeros(std::size_t total) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    const std::string chunk(1u << 20, 'a');
    std::vector<std::uint8_t> out;
    std::uint8_t buf[1 << 16];
    for (std::size_t done = 0; done < total;) {
        const std::size_t n = std::min(chunk.size(), total - done);
        done += n;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        z.avail_in = static_cast<uInt>(n);
        const int flush = done == total ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = buf;
            z.avail_out = sizeof buf;
            deflate(&z, flush);
            out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

void BM_UnzipForged512MiB(benchmark::State& state) {
    static const std::vector<std::uint8_t> forged = GzipOfZeros(std::size_t(512) << 20);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ZipClass::Unzip(forged));
            state.SkipWithError("the forged stream was inflated whole");
            break;
        } catch (const GzipError&) {}
    }
    state.counters["gzipKiB"] = static_cast<double>(forged.size()) / 1024.0;
}
BENCHMARK(BM_UnzipForged512MiB)->Unit(benchmark::kMillisecond);

}  // namespace

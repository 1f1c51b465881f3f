/*
 * Plays a folder as if it were a disc in a CD-ROM drive. Configuring the drive, closing its door
 * or putting a disc in scans the folder into a track table; the requests then answer from that
 * table and set the head, the end and the playing flag. Sound is made only in cdmix, which moves
 * the head by output frames, decodes a track when the head first plays from it and clears the flag
 * at the end. All of this shares one drive object, set up from the environment on first use.
 * Positions inside it are 44,100 Hz frames from sector 0, and sectors are derived by dividing by
 * 588.
 */
#include "platform/machine/cddrive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/machine/audio.h"
#include "platform/machine/machine.h"

namespace machine {

namespace {

namespace fs = std::filesystem;

constexpr int maxtracks = 99;
constexpr int firstletter = 3;  // D:
constexpr int32_t datatrackmin = 150;

// One entry of the table of contents. The data track keeps an empty path, by which cdmix knows to
// pass over it in silence; the WAV fields are filled only for audio tracks.
struct track {
    int number = 0;
    int32_t start = 0;    // HSG
    int32_t sectors = 0;
    uint8_t control = 0x01;
    std::string path;     // audio tracks
    int rate = 0, channels = 0, bits = 0;
    long dataoffset = 0;
    uint32_t datalength = 0;  // bytes
};

// Not playing with head below end is the paused state: cdreqresume needs nothing more to go on.
struct drive {
    bool initialised = false;
    bool present = false;   // the machine has a drive
    std::string folder;
    bool disc = false;      // a readable disc lies in it
    bool door = false;      // open
    std::vector<track> tracks;
    int32_t leadout = 0;    // HSG
    bool playing = false;
    int64_t head = 0;       // frames at 44,100 Hz from sector 0
    int64_t end = 0;
    cdchannels channels;
    // Keyed by track number, so it must be emptied whenever the table is rebuilt, or a changed
    // disc would play the old samples.
    std::map<int, std::vector<int16_t>> audio;  // decoded tracks, interleaved
};

// The flag is set before cdreset runs, because cdreset calls d() again and would otherwise recurse
// without end.
drive& d() {
    static drive v;
    if (!v.initialised) {
        v.initialised = true;
        cdreset();
    }
    return v;
}

uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// The top byte is widened to unsigned before its shift, since shifting a value of 128 or more by
// 24 would overflow a signed int.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0] | (p[1] << 8) | (p[2] << 16)) | (uint32_t(p[3]) << 24); }

// Reads the PCM layout of a WAV file: false for anything we cannot play.
bool readwavheader(const std::string& path, track& t) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = false;
    uint8_t h[12];
    if (std::fread(h, 1, 12, f) == 12 && !std::memcmp(h, "RIFF", 4) && !std::memcmp(h + 8, "WAVE", 4)) {
        bool havefmt = false;
        uint8_t c[8];
        // Walks the chunks in file order. Unknown ones are skipped, and a data chunk that comes
        // before a usable format chunk makes the file unplayable.
        while (std::fread(c, 1, 8, f) == 8) {
            uint32_t len = rd32(c + 4);
            long here = std::ftell(f);
            if (!std::memcmp(c, "fmt ", 4) && len >= 16) {
                uint8_t fm[16];
                if (std::fread(fm, 1, 16, f) != 16) break;
                t.channels = rd16(fm + 2);
                t.rate = int(rd32(fm + 4));
                t.bits = rd16(fm + 14);
                // These limits also protect later arithmetic: trackframes divides by the frame
                // size and the rate, so neither may be zero.
                havefmt = rd16(fm) == 1 && (t.channels == 1 || t.channels == 2) &&
                          (t.bits == 8 || t.bits == 16) && t.rate >= 4000 && t.rate <= 96000;
            } else if (!std::memcmp(c, "data", 4)) {
                if (!havefmt) break;
                std::fseek(f, 0, SEEK_END);
                long size = std::ftell(f);
                t.dataoffset = here;
                // The stated length is cut to what the file really holds: a chunk claiming
                // 1,000,000 bytes with 500,000 left in the file counts as 500,000.
                t.datalength = uint32_t(std::min<long>(len, std::max<long>(0, size - here)));
                ok = t.datalength > 0;
                break;
            }
            // Chunks are padded to an even length, so one of 5 bytes takes 6. Seeking from the
            // chunk's start also skips whatever a format chunk holds beyond the 16 bytes read.
            if (std::fseek(f, here + long(len + (len & 1)), SEEK_SET) != 0) break;
        }
    }
    std::fclose(f);
    return ok;
}

// Length in output frames, not file frames: 88,200 bytes of 16-bit stereo at 22,050 Hz are 22,050
// file frames and so 44,100 output frames.
int64_t trackframes(const track& t) {
    int64_t n = t.datalength / uint32_t(t.channels * t.bits / 8);
    return n * audiorate / t.rate;
}

// The entry of folder dir named name, matched case-blind.
std::string findblind(const std::string& dir, const std::string& name) {
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception, and the result is "".
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string n = e.path().filename().string();
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(),
                       [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return e.path().string();
    }
    return "";
}

bool istrackfile(const std::string& name) {
    // Five letters, two digits and four characters of extension make 11.
    if (name.size() != 11) return false;
    std::string l = name;
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return l.compare(0, 5, "track") == 0 && std::isdigit((unsigned char)l[5]) && std::isdigit((unsigned char)l[6]) &&
           l.compare(7, 4, ".wav") == 0;
}

// Builds the table of contents from the folder.
void readdisc(drive& v) {
    v.tracks.clear();
    v.audio.clear();
    v.leadout = 0;
    std::error_code ec;
    v.disc = v.present && fs::is_directory(v.folder, ec);
    if (!v.disc) return;
    uintmax_t databytes = 0;
    // Only files directly in the root count towards the data track; anything named like an audio
    // track is left out, even if the loop below never reaches it.
    for (const auto& e : fs::directory_iterator(v.folder, ec))
        if (e.is_regular_file(ec) && !istrackfile(e.path().filename().string())) databytes += e.file_size(ec);
    track data;
    data.number = 1;
    data.control = 0x41;
    // Rounded up to whole 2,048-byte sectors: 1,000,000 bytes take 489.
    data.sectors = std::max<int32_t>(datatrackmin, int32_t((databytes + 2047) / 2048));
    v.tracks.push_back(data);
    int32_t next = data.sectors;
    for (int n = 2; n <= maxtracks; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "track%02d.wav", n);
        std::string p = findblind(v.folder, name);
        track t;
        // The first missing or unplayable file ends the disc. The table therefore has no gaps, and
        // track n is at index n - 1, as cdreqtrackinfo expects.
        if (p.empty() || !readwavheader(p, t)) break;
        t.number = n;
        t.path = p;
        t.start = next;
        // A partly filled last sector counts whole: 44,100 frames take 75 sectors, 44,101 take 76.
        // cdmix leaves the unfilled rest silent.
        t.sectors = int32_t(std::max<int64_t>(1, (trackframes(t) + cdsectorframes - 1) / cdsectorframes));
        next += t.sectors;
        v.tracks.push_back(t);
    }
    v.leadout = next;
}

void stopall(drive& v) { v.playing = false; }

bool ready(const drive& v) { return v.present && v.disc && !v.door; }

// Reads the playing flag at the time of the call, so requests that change it must do so before
// building their answer.
uint16_t status(const drive& v, uint16_t extra = 0) {
    return uint16_t(cdstatdone | (v.playing ? cdstatbusy : 0) | extra);
}
uint16_t notready(const drive& v) { return status(v, cdstaterror | cderrnotready); }

// Relies on the tracks standing in order of start: the last one that starts at or before the
// sector wins. A sector past the lead-out therefore gives the last track, and an empty table gives
// null.
const track* trackat(const drive& v, int32_t sector) {
    const track* found = nullptr;
    for (const track& t : v.tracks)
        if (sector >= t.start) found = &t;
    return found;
}

const std::vector<int16_t>& decoded(drive& v, const track& t) {
    auto it = v.audio.find(t.number);
    if (it != v.audio.end()) return it->second;
    // The entry is made before the file is opened, so a failure is remembered as an empty track,
    // which plays as silence and is not tried again.
    std::vector<int16_t>& out = v.audio[t.number];
    std::FILE* f = std::fopen(t.path.c_str(), "rb");
    if (!f) return out;
    std::vector<uint8_t> raw(t.datalength);
    size_t got = 0;
    if (std::fseek(f, t.dataoffset, SEEK_SET) == 0) got = std::fread(raw.data(), 1, raw.size(), f);
    std::fclose(f);
    if (t.bits == 8) {
        out.resize(got);
        // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < got; ++i) out[i] = int16_t((int(raw[i]) - 128) << 8);
    } else {
        out.resize(got / 2);
        for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(rd16(&raw[2 * i]));
    }
    return out;
}

uint8_t tobcd(int n) { return uint8_t(((n / 10) << 4) | (n % 10)); }

}  // namespace


// Addresses before 00:02:00 come out negative, which cdreqplay and cdreqseek refuse.
int32_t cdmsftohsg(cdmsf a) { return a.minute * 4500 + a.second * 75 + a.frame - 150; }

// Sector 4510 plus 150 is 4660, which gives 01:02:10. Only the minute saturates, at 255.
cdmsf cdhsgtomsf(int32_t sector) {
    int32_t s = std::max<int32_t>(0, sector + 150);
    return cdmsf{uint8_t(std::min<int32_t>(255, s / 4500)), uint8_t(s / 75 % 60), uint8_t(s % 75)};
}

void cdreset() {
    drive& v = d();
    v = drive{};
    // The assignment above cleared the flag; it must be set again before cdconfigure calls d(), or
    // the reset would start over endlessly.
    v.initialised = true;
    const char* e = std::getenv("KELVORIN_CD");
    std::string folder;
    if (e) {
        if (*e && std::strcmp(e, "none") != 0) folder = e;
    } else {
        const char* data = std::getenv("KELVORIN_DATA");
        std::string base = data && *data ? data : ".";
        std::string p = findblind(base, "cd");
        std::error_code ec;
        if (!p.empty() && fs::is_directory(p, ec)) folder = p;
    }
    cdconfigure(folder);
}

void cdconfigure(const std::string& folder) {
    drive& v = d();
    stopall(v);
    v.present = !folder.empty();
    std::error_code ec;
    // Made absolute so that a later change of the working folder does not move the disc.
    v.folder = v.present ? fs::absolute(folder, ec).string() : "";
    v.door = false;
    v.head = 0;
    v.end = 0;
    v.channels = cdchannels{};
    readdisc(v);
}

std::string cdfolder() { return d().folder; }

void cdsetdoor(bool open) {
    drive& v = d();
    // Closing a door that is already closed neither reads the folder again nor moves the head.
    if (!v.present || v.door == open) return;
    v.door = open;
    if (open) {
        stopall(v);
    } else {
        readdisc(v);  // the disc may have been changed
        v.head = 0;
    }
}

// Leaves the door alone. Since the folder itself is untouched, a disc taken out here also returns
// when the door is opened and closed, because that reads the folder again.
void cdsetdisc(bool present) {
    drive& v = d();
    if (!v.present) return;
    if (!present) {
        stopall(v);
        v.tracks.clear();
        v.audio.clear();
        v.leadout = 0;
        v.disc = false;
    } else if (!v.disc) {
        readdisc(v);
        v.head = 0;
    }
}

std::string cdhostpath(const char* dospath) {
    drive& v = d();
    if (!dospath || std::strlen(dospath) < 2 || dospath[1] != ':') return "";
    if (std::toupper((unsigned char)dospath[0]) != 'A' + firstletter || !ready(v)) return "";
    // Leading slashes are dropped below, so "D:intro.wav" and "D:\intro.wav" name the same file; a
    // bare "D:" gives "".
    std::string rest = dospath + 2;
    std::replace(rest.begin(), rest.end(), '\\', '/');
    while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    if (rest.empty()) return "";
    return hostpath((v.folder + "/" + rest).c_str());
}

int cddrivecount() { return d().present ? 1 : 0; }
// Without a drive this is 0, which is also the number of A:, so cddrivecount has to be asked
// first.
int cdfirstdrive() { return d().present ? firstletter : 0; }

uint16_t cdreqdiscinfo(uint8_t& lowest, uint8_t& highest, cdmsf& leadout) {
    drive& v = d();
    if (!ready(v)) return notready(v);
    lowest = 1;
    highest = uint8_t(v.tracks.size());
    leadout = cdhsgtomsf(v.leadout);
    return status(v);
}

uint16_t cdreqtrackinfo(uint8_t number, cdmsf& start, uint8_t& control) {
    drive& v = d();
    if (!ready(v)) return notready(v);
    if (number < 1 || number > v.tracks.size()) return status(v, cdstaterror | 8);  // sector not found
    const track& t = v.tracks[number - 1];
    start = cdhsgtomsf(t.start);
    control = t.control;
    return status(v);
}

// Skips the ready check so that its bits can tell why other requests fail. A machine without a
// drive reports no disc.
uint16_t cdreqdevstatus(uint32_t& st) {
    drive& v = d();
    st = 0x0210;  // plays audio; HSG and Red Book addressing
    if (v.door) st |= cddevdooropen;
    if (!v.disc) st |= cddevnodisc;
    return status(v);
}

uint16_t cdreqheadpos(int32_t& sector) {
    drive& v = d();
    if (!ready(v)) return notready(v);
    sector = int32_t(v.head / cdsectorframes);
    return status(v);
}

uint16_t cdreqqchannel(cdqinfo& q) {
    drive& v = d();
    if (!ready(v)) return notready(v);
    int32_t sector = int32_t(v.head / cdsectorframes);
    // After playing to the very end the head rests on the lead-out, which belongs to no track; the
    // lookup then uses the last sector before it.
    const track* t = trackat(v, std::min(sector, std::max<int32_t>(0, v.leadout - 1)));
    q = cdqinfo{};
    if (t) {
        q.controladr = t->control;
        q.trackbcd = tobcd(t->number);
        q.index = 1;
        int32_t rel = std::max<int32_t>(0, sector - t->start);
        // Counted from the track's start without the 150-sector offset that cdhsgtomsf adds to the
        // disc address below.
        q.intrack = cdmsf{uint8_t(std::min(255, rel / 4500)), uint8_t(rel / 75 % 60), uint8_t(rel % 75)};
    }
    q.ondisc = cdhsgtomsf(sector);
    return status(v);
}

uint16_t cdreqgetvolume(cdchannels& c) {
    drive& v = d();
    if (!v.present) return notready(v);
    c = v.channels;
    return status(v);
}

uint16_t cdreqsetvolume(const cdchannels& c) {
    drive& v = d();
    if (!v.present) return notready(v);
    v.channels = c;
    return status(v);
}

uint16_t cdreqtray(uint8_t code) {
    drive& v = d();
    if (!v.present) return notready(v);
    // The status is taken after the door has moved, so an eject during play already answers
    // without the busy bit. Other codes change nothing.
    if (code == 0) cdsetdoor(true);
    if (code == 5) cdsetdoor(false);
    return status(v);
}

uint16_t cdreqplay(int32_t start, int32_t count) {
    drive& v = d();
    if (!ready(v)) return notready(v);
    if (start < 0 || start >= v.leadout) return status(v, cdstaterror | 8);
    v.playing = false;
    // Added in 64 bits so that a huge count cannot overflow, then cut at the lead-out: with the
    // lead-out at 1000, start 900 and count 500 end at 1000. A zero or negative count gives an
    // empty range, and nothing plays.
    int32_t endsector = int32_t(std::min<int64_t>(v.leadout, int64_t(start) + std::max(0, count)));
    v.head = int64_t(start) * cdsectorframes;
    v.end = int64_t(endsector) * cdsectorframes;
    v.playing = v.end > v.head;
    return status(v);
}

uint16_t cdreqstop() {
    drive& v = d();
    if (!v.present) return notready(v);
    // The head stays where it is: stop doubles as pause.
    v.playing = false;
    return status(v);
}

uint16_t cdreqresume() {
    drive& v = d();
    if (!ready(v)) return notready(v);
    // A range played to its end has head equal to end, so there is nothing to resume.
    v.playing = v.head < v.end;
    return status(v);
}

uint16_t cdreqseek(int32_t sector) {
    drive& v = d();
    if (!ready(v)) return notready(v);
    if (sector < 0 || sector >= v.leadout) return status(v, cdstaterror | 8);
    stopall(v);
    v.head = v.end = int64_t(sector) * cdsectorframes;  // nothing left to resume
    return status(v);
}

// Works through the tick in pieces, one per track touched. The head moves on even where there is
// nothing to hear, so timing does not depend on the files being readable.
void cdmix(int32_t* acc, int frames) {
    drive& v = d();
    if (!v.playing) return;
    const int vl = v.channels.volume[0], vr = v.channels.volume[1];
    // Only the lowest bit selects the source, so input channels 2 and 3 act as left and right.
    const int cl = v.channels.channel[0] & 1, cr = v.channels.channel[1] & 1;
    int i = 0;
    while (i < frames && v.head < v.end) {
        int32_t sector = int32_t(v.head / cdsectorframes);
        const track* t = trackat(v, sector);
        // Frames of this tick that lie in this track.
        int64_t trackend = t ? int64_t(t->start + t->sectors) * cdsectorframes : v.end;
        // If a track ends 200 frames into a 735-frame tick, the first pass takes 200 and the next,
        // in the following track, up to 535.
        int n = int(std::min<int64_t>({frames - i, v.end - v.head, trackend - v.head}));
        if (t && !t->path.empty()) {
            const std::vector<int16_t>& s = decoded(v, *t);
            const int64_t ch = t->channels;
            const int64_t count = int64_t(s.size()) / ch;
            for (int k = 0; k < n; ++k) {
                int64_t rel = v.head + k - int64_t(t->start) * cdsectorframes;
                // Linear interpolation to the output rate. At 22,050 Hz output frame 3 gives
                // 66,150, so idx is 1 and frac 22,050: halfway between file frames 1 and 2.
                int64_t num = rel * t->rate;
                int64_t idx = num / audiorate;
                int64_t frac = num % audiorate;
                // The samples can run out before the track's last sector does. This also catches
                // an empty decode before count - 1 could be used as an index.
                if (idx >= count) break;
                int64_t nxt = std::min(idx + 1, count - 1);
                auto at = [&](int64_t j, int c) { return int64_t(s[size_t(j * ch + (ch == 2 ? c : 0))]); };
                int64_t l = (at(idx, cl) * (audiorate - frac) + at(nxt, cl) * frac) / audiorate;
                int64_t r = (at(idx, cr) * (audiorate - frac) + at(nxt, cr) * frac) / audiorate;
                // Added rather than stored, because the caller has already put the effects there
                // and clips the sum afterwards. Volume 255 keeps the sample; 128 turns 1000 into
                // 501.
                acc[2 * (i + k)] += int32_t(l * vl / 255);
                acc[2 * (i + k) + 1] += int32_t(r * vr / 255);
            }
        }
        v.head += n;
        i += n;
    }
    // Drops the busy bit from the next status, which is how a caller learns that the range has
    // finished.
    if (v.head >= v.end) v.playing = false;
}

bool cdplaying() { return d().playing; }
int64_t cdheadframes() { return d().head; }

}  // namespace machine

/*
 * Encodes a sine tone to an Ogg Vorbis file in one pass: the three header packets first, then the
 * whole signal as one buffer, drained block by block into packets and pages. The output depends on
 * the call order libvorbis requires, from analysis setup to the closing clears.
 */
#pragma once
// Writes a short Ogg Vorbis file with libvorbisenc, so the decoder is tested on real data.
#include <vorbis/vorbisenc.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace TestSupport {

// A mono sine of `frames` samples at `rate`; answers false when encoding failed.
inline bool WriteOggSine(const std::string& path, int rate, int frames) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto write = [&] {
        std::fwrite(page.header, 1, page.header_len, f), std::fwrite(page.body, 1, page.body_len, f);
    };
    while (ogg_stream_flush(&os, &page)) write();
    float** buffer = vorbis_analysis_buffer(&vd, frames);
    for (int i = 0; i < frames; ++i) buffer[0][i] = 0.5f * std::sin(2 * 3.14159265f * 440 * i / rate);
    vorbis_analysis_wrote(&vd, frames);
    // A count of zero marks the end of the signal; without it the encoder would keep waiting for
    // more samples and never finish the last blocks.
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet)) {
            ogg_stream_packetin(&os, &packet);
            while (ogg_stream_pageout(&os, &page)) write();
        }
    }
    while (ogg_stream_flush(&os, &page)) write();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    // The info goes last because the encoder state cleared above refers to it.
    vorbis_info_clear(&vi);
    std::fclose(f);
    return true;
}

}  // namespace TestSupport

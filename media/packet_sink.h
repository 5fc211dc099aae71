// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "media/av_owners.h"

// What an encoder hands on: one packet, its times in the encoder's time base.
using PacketSink = std::function<bool(AVPacket&)>;

// Hands sink every packet encoder has ready, packet serving as the room for
// each; false when the encoder fails or the sink refuses one.
bool DrainPackets(AVCodecContext& encoder, AVPacket& packet, const PacketSink& sink);

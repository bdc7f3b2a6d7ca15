#pragma once

// The chart of one singing part. Only the type exists here yet: the store owns loaded charts and
// deletes them, the chart model and its loader fill it in.
namespace SongData
{

class Song
{
};

} // namespace SongData

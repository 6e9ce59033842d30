'use strict';
// Development and test server for the game's session protocol, on Socket.IO 4.
//
//   node server.js [--port N] [--record FILE] [--count-only] [--ping-interval MS] [--ping-timeout MS]
//
// Listens on 127.0.0.1 (port 0 picks a free one) and prints "session-server listening on port N".
// Every event it receives, and every connection with its handshake address, is a record: a JSON
// line appended to FILE (kept across restarts) and, unless --count-only, kept in memory for the
// control endpoints:
//   GET  /control/records        the records so far, as a JSON array
//   GET  /control/counts         {"<event>": count, ...}
//   POST /control/emit?event=E   emits E with the JSON body to every connected socket
//   POST /control/drop           closes every connection's transport (the clients reconnect)
//   POST /control/reset          forgets the records and counts
// The event "server_counts" answers with the counts on the same socket, after everything the
// socket sent before it: a sender knows its events have arrived.
const fs = require('fs');
const http = require('http');
const { Server } = require('socket.io');
const { Store } = require('./store');

function parseArgs(argv) {
  const args = { port: 0, record: null, countOnly: false, pingInterval: 25000, pingTimeout: 20000 };
  for (let i = 2; i < argv.length; i++) {
    const next = () => argv[++i];
    switch (argv[i]) {
      case '--port': args.port = Number(next()); break;
      case '--record': args.record = next(); break;
      case '--count-only': args.countOnly = true; break;
      case '--ping-interval': args.pingInterval = Number(next()); break;
      case '--ping-timeout': args.pingTimeout = Number(next()); break;
      default: throw new Error(`unknown option ${argv[i]}`);
    }
  }
  return args;
}

const args = parseArgs(process.argv);
const store = new Store();
const recordFd = args.record ? fs.openSync(args.record, 'a') : null;
let records = [];
let counts = {};
let seq = 0;

function record(entry) {
  entry.seq = ++seq;
  entry.time = Date.now();
  counts[entry.event] = (counts[entry.event] || 0) + 1;
  if (recordFd !== null) fs.writeSync(recordFd, JSON.stringify(entry) + '\n');
  if (!args.countOnly) records.push(entry);
}

function isObject(v) { return v !== null && typeof v === 'object' && !Array.isArray(v); }
function int(v, def = 0) { return Number.isInteger(v) ? v : def; }

function readBody(req) {
  return new Promise((resolve) => {
    let body = '';
    req.on('data', (chunk) => { body += chunk; });
    req.on('end', () => resolve(body));
  });
}

async function control(req, res) {
  const url = new URL(req.url, 'http://localhost');
  const reply = (status, value) => {
    res.writeHead(status, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify(value));
  };
  if (req.method === 'GET' && url.pathname === '/control/records') return reply(200, records);
  if (req.method === 'GET' && url.pathname === '/control/counts') return reply(200, counts);
  if (req.method === 'POST' && url.pathname === '/control/reset') {
    records = [];
    counts = {};
    return reply(200, {});
  }
  if (req.method === 'POST' && url.pathname === '/control/emit') {
    let payload;
    try { payload = JSON.parse((await readBody(req)) || 'null'); } catch { return reply(400, { error: 'bad JSON' }); }
    io.emit(url.searchParams.get('event'), payload);
    return reply(200, {});
  }
  if (req.method === 'POST' && url.pathname === '/control/drop') {
    for (const socket of io.of('/').sockets.values()) socket.conn.close();
    return reply(200, {});
  }
  reply(404, { error: 'unknown' });
}

const httpServer = http.createServer((req, res) => {
  control(req, res).catch((e) => { res.writeHead(500); res.end(String(e)); });
});
const io = new Server(httpServer, {
  transports: ['websocket'],
  pingInterval: args.pingInterval,
  pingTimeout: args.pingTimeout,
  serveClient: false,
});

// Rank pushes after a score changed: update_rank with the user's place, and rank_notify with the
// neighbours when the place moved.
function pushRanks(socket, user, boardId, before) {
  const ranking = store.ranking(boardId);
  const rank = store.rank(boardId, user.id);
  socket.emit('update_rank', { id: user.id, rank, total: ranking.length, leaderBoardId: boardId });
  if (rank === before) return;
  const above = ranking[rank - 2] ? store.user(ranking[rank - 2].id) : null;
  const below = ranking[rank] ? store.user(ranking[rank].id) : null;
  socket.emit('rank_notify', {
    rankBelowFrom: below ? rank - 1 : 0, rankBelowTo: below ? rank + 1 : 0,
    below: store.userInfo(below, null, boardId), above: store.userInfo(above, null, boardId),
    rankAboveFrom: above ? rank - 1 : 0, rankAboveTo: above ? rank - 1 : 0,
    leaderBoardId: boardId,
  });
}

function boardSlice(boardId, from, to, keys) {
  return store.ranking(boardId).slice(Math.max(0, from), Math.max(0, to))
    .map((e) => store.userInfo(store.user(e.id), keys, boardId));
}

const handlers = {
  init_session(socket, cs) {
    const { user, token } = store.userForToken(cs.accessToken);
    socket.data.userId = user.id;
    socket.emit('init_session', { accessToken: token, userInfo: store.userInfo(user, cs.properties) });
  },
  game_session(socket, cs) {
    if (!socket.data.userId) return;
    const id = store.session(socket.data.userId, int(cs.launchCount));
    socket.emit('game_session', { id });
  },
  log() {},
  update_property(socket, cs) {
    const user = store.user(socket.data.userId);
    if (!user || !isObject(cs.keyValues)) return;
    const before = new Map([...store.boards.keys()].map((b) => [b, store.rank(b, user.id)]));
    for (const boardId of store.setProperties(user, cs.keyValues)) pushRanks(socket, user, boardId, before.get(boardId) || 0);
  },
  leader_board(socket, cs) {
    const id = int(cs.leaderBoardId);
    socket.emit('leader_board', { userInfos: boardSlice(id, int(cs.from), int(cs.to), cs.properties), leaderBoardId: id });
  },
  my_rank(socket, cs) {
    const id = int(cs.leaderBoardId);
    const rank = store.rank(id, socket.data.userId);
    const userInfos = rank ? boardSlice(id, rank - 1 - Math.max(0, int(cs.above)), rank + Math.max(0, int(cs.below)), cs.properties) : [];
    socket.emit('my_rank', { userInfos, leaderBoardId: id });
  },
  fetch_rank(socket, cs) {
    const id = int(cs.leaderBoardId);
    const user = store.user(typeof cs.userId === 'string' && cs.userId ? cs.userId : socket.data.userId);
    socket.emit('my_rank', { userInfos: user ? [store.userInfo(user, null, id)] : [], leaderBoardId: id });
  },
  range_board(socket, cs) {
    const id = int(cs.leaderBoardId);
    const inRange = (s) => (cs.startScoreInclusive ? s >= cs.startScore : s > cs.startScore) &&
                           (cs.endScoreInclusive ? s <= cs.endScore : s < cs.endScore);
    const offset = Math.max(0, int(cs.offset));
    const count = Math.max(0, int(cs.count));
    const userInfos = store.ranking(id).filter((e) => inRange(e.score)).slice(offset, offset + count)
      .map((e) => store.userInfo(store.user(e.id), cs.properties, id));
    socket.emit('range_board', { userInfos, leaderBoardId: id, offset, count: userInfos.length });
  },
  user_info(socket, cs) {
    const userId = typeof cs.userId === 'string' && cs.userId ? cs.userId : socket.data.userId;
    socket.emit('user_info', { userInfo: store.userInfo(store.user(userId), cs.properties), userId });
  },
};

io.on('connection', (socket) => {
  record({ event: 'connection', socket: socket.id, url: socket.handshake.url, query: socket.handshake.query });
  socket.on('disconnect', (reason) => record({ event: 'disconnect', socket: socket.id, reason }));
  socket.on('server_counts', () => socket.emit('server_counts', counts));
  socket.onAny((event, ...payload) => {
    if (event === 'server_counts') return;
    record({ event, socket: socket.id, payload: payload.length === 1 ? payload[0] : payload });
    const handler = handlers[event];
    if (!handler || !isObject(payload[0])) return;
    try {
      handler(socket, payload[0]);
    } catch (e) {
      record({ event: 'handler_error', socket: socket.id, of: event, error: String(e) });
    }
  });
});

httpServer.listen(args.port, '127.0.0.1', () => {
  console.log(`session-server listening on port ${httpServer.address().port}`);
});

function stop() {
  io.close(() => {
    if (recordFd !== null) fs.closeSync(recordFd);
    process.exit(0);
  });
  setTimeout(() => process.exit(0), 1000).unref();
}
process.on('SIGTERM', stop);
process.on('SIGINT', stop);

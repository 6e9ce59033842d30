'use strict';
// A raw WebSocket peer that speaks just enough Engine.IO 4 and Socket.IO 5 to accept a client,
// then breaks the protocol the way the handshake query asks (?mode=...), so tests and fault runs
// can watch the client refuse it. Modes:
//   none              a well-behaved server: handshake, pings, a "hello" event
// Broken packets, each followed by a valid "after" event that the client must not deliver:
//   bad-engine-type   an Engine.IO packet of unknown type
//   bad-socket-type   a Socket.IO packet of unknown type
//   bad-json          an event whose JSON does not parse
//   no-name           an event array without a name
//   binary-attachment an event announcing binary attachments
//   binary-frame      a binary WebSocket message
//   oversize          an event of 4 MiB
//   deep              an event nested 100000 levels deep
//   empty             an empty message
//   many-keys         an event of nearly 1 MiB holding one object of about 130,000 members
//   secret            a cut-off init_session reply that carries an access token and a password
//   long-sid          a namespace CONNECT whose socket id is 200 kB long
// Broken WebSocket frames, written raw; the peer then ignores the client (no close reply, the
// TCP connection stays open), as a broken server would:
//   ws-masked ws-rsv ws-opcode3 ws-continuation ws-bad-utf8 ws-bad-close-code ws-big-ping
//   ws-fragmented-ping
// Other behaviours:
//   bad-open          a handshake without a session id, instead of the real one
//   long-ping         a handshake announcing a ping interval of a day
//   silent            a handshake, then no ping ever
//   no-connect        a handshake and pings, but the namespace CONNECT is never answered
//   early-event       an event before the namespace CONNECT, then the CONNECT and "hello"
//   flood             after the CONNECT, events as fast as the client takes them, until it
//                     goes; ?event=NAME (default update_rank) names them
//
//   node hostile.js [--port N] [--ping-interval MS] [--ping-timeout MS]
// (a connection's query may set its own: &pingInterval=MS&pingTimeout=MS)
// prints "hostile-server listening on port N"; GET /control/connections lists the connections
// so far, in order: mode, address, whether the client asked to join the namespace, whether it
// closed and with which close code, and the events flooded to it.
const http = require('http');
const { WebSocketServer } = require('ws');

let port = 0, pingInterval = 300, pingTimeout = 300;
for (let i = 2; i < process.argv.length; i++) {
  const v = Number(process.argv[i + 1]);
  if (process.argv[i] === '--port') port = v;
  else if (process.argv[i] === '--ping-interval') pingInterval = v;
  else if (process.argv[i] === '--ping-timeout') pingTimeout = v;
  else throw new Error(`unknown option ${process.argv[i]}`);
  i++;
}

const connections = [];
const server = http.createServer((req, res) => {
  res.writeHead(200, { 'Content-Type': 'application/json' });
  res.end(JSON.stringify(connections));
});
const wss = new WebSocketServer({ server, path: '/socket.io/', maxPayload: 1 << 30 });

function manyKeys() {
  const parts = [];
  let size = 0;
  for (let i = 0; size < 1000000; i++) {
    const member = `"${i.toString(36)}":0`;
    parts.push(member);
    size += member.length + 1;
  }
  return '42["ev",{' + parts.join(',') + '}]';
}

const hostileFrames = {
  'bad-engine-type': () => '9junk',
  'bad-socket-type': () => '49["x"]',
  'bad-json': () => '42["ev",{"a":',
  'no-name': () => '42[1,2]',
  'binary-attachment': () => '451-["ev",{"_placeholder":true,"num":0}]',
  'binary-frame': () => Buffer.from([1, 2, 3]),
  oversize: () => '42["ev","' + 'x'.repeat(4 << 20) + '"]',
  deep: () => '42["ev",' + '['.repeat(100000) + ']'.repeat(100000) + ']',
  empty: () => '',
  'many-keys': manyKeys,
  secret: () => '42["init_session",{"accessToken":"tok-3f9a77","userInfo":{"id":"u1","password":"pw-51c2"',
};

// A server-to-client frame: FIN, RSV bits and opcode, then the length; masked when asked (a
// server must never mask).
function rawFrame({ opcode, payload = Buffer.alloc(0), fin = true, rsv = 0, mask = false }) {
  const head = [(fin ? 0x80 : 0) | (rsv << 4) | opcode];
  const len = payload.length;
  if (len < 126) head.push((mask ? 0x80 : 0) | len);
  else head.push((mask ? 0x80 : 0) | 126, len >> 8, len & 0xff);
  let body = payload;
  if (mask) {
    const key = [1, 2, 3, 4];
    head.push(...key);
    body = Buffer.from(payload.map((b, i) => b ^ key[i % 4]));
  }
  return Buffer.concat([Buffer.from(head), body]);
}

const text = (s) => Buffer.from(s);
const rawFrames = {
  'ws-masked': () => rawFrame({ opcode: 1, payload: text('42["ev",1]'), mask: true }),
  'ws-rsv': () => rawFrame({ opcode: 1, payload: text('42["ev",1]'), rsv: 4 }),
  'ws-opcode3': () => rawFrame({ opcode: 3, payload: text('x') }),
  'ws-continuation': () => rawFrame({ opcode: 0, payload: text('42["ev",1]') }),
  'ws-bad-utf8': () => rawFrame({ opcode: 1, payload: Buffer.from([0x34, 0x32, 0xff, 0xfe]) }),
  'ws-bad-close-code': () => rawFrame({ opcode: 8, payload: Buffer.from([0x03, 0xe7]) }),  // 999
  'ws-big-ping': () => rawFrame({ opcode: 9, payload: Buffer.alloc(200, 0x61) }),
  'ws-fragmented-ping': () => rawFrame({ opcode: 9, payload: text('p'), fin: false }),
};

function flood(ws, entry, name) {
  const payload = name === 'init_session'
    ? { accessToken: 'flood', userInfo: { id: 'u1', rank: 1, country: 'NL', properties: {} } }
    : { id: 'u1', rank: 1, total: 100, leaderBoardId: 1 };
  const frame = `42${JSON.stringify([name, payload])}`;
  // Keep a little in the socket's buffer, no more, so the peer's memory stays flat; stop as soon
  // as the TCP connection goes (readyState lags behind it).
  const open = () => ws.readyState === ws.OPEN && ws._socket && ws._socket.writable && !ws._socket.destroyed;
  const pump = () => {
    while (open() && ws.bufferedAmount < (1 << 20)) {
      ws.send(frame);
      entry.flooded++;
    }
    if (open()) setImmediate(pump);
  };
  pump();
}

wss.on('connection', (ws, req) => {
  const query = new URL(req.url, 'http://localhost').searchParams;
  const mode = query.get('mode') || 'none';
  const entry = { mode, url: req.url, joined: false, closedByClient: false, closeCode: null, flooded: 0 };
  connections.push(entry);
  ws.on('close', (code) => { entry.closedByClient = true; entry.closeCode = code; });
  ws.on('error', () => {});
  if (mode === 'bad-open') return ws.send('0{"pingInterval":300,"pingTimeout":300}');
  // ?pingInterval=MS&pingTimeout=MS set them for one connection.
  const every = Number(query.get('pingInterval')) || pingInterval;
  const timeout = Number(query.get('pingTimeout')) || pingTimeout;
  const interval = mode === 'long-ping' ? 86400000 : every;
  ws.send('0' + JSON.stringify({ sid: `e${connections.length}`, upgrades: [], pingInterval: interval, pingTimeout: timeout, maxPayload: 1000000 }));
  let timer = null;
  if (mode !== 'silent') timer = setInterval(() => ws.send('2'), every);
  ws.on('close', () => clearInterval(timer));
  if (mode === 'early-event') ws.send('42["early",1]');
  ws.on('message', (data) => {
    if (data.toString() !== '40') return;
    entry.joined = true;
    if (mode === 'no-connect') return;
    if (mode === 'long-sid') return ws.send(`40{"sid":"${'s'.repeat(200000)}"}`);
    ws.send(`40{"sid":"s${connections.length}"}`);
    const frame = hostileFrames[mode];
    const raw = rawFrames[mode];
    if (frame) {
      const f = frame();
      ws.send(f, { binary: Buffer.isBuffer(f) });
      ws.send('42["after",1]');
    } else if (raw) {
      // From here on the peer is deaf: the client's close frame gets no answer.
      clearInterval(timer);
      const socket = ws._socket;
      socket.removeAllListeners('data');
      socket.on('data', () => {});
      socket.write(raw());
      socket.write(rawFrame({ opcode: 1, payload: text('42["after",1]') }));
    } else if (mode === 'flood') {
      flood(ws, entry, query.get('event') || 'update_rank');
    } else {
      ws.send('42["hello",{"mode":"' + mode + '"}]');
    }
  });
});

server.listen(port, '127.0.0.1', () => {
  console.log(`hostile-server listening on port ${server.address().port}`);
});
process.on('SIGTERM', () => process.exit(0));

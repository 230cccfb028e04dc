<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ko_KR">
<context>
    <name>tarvo</name>
    <message>
        <source> Auto Tuning 운전이 끝났습니다. </source>
        <translation> Auto tuning has finished. </translation>
    </message>
    <message>
        <source> ◁ &apos;-500&apos; 이하입력</source>
        <translation> ◁ enter -500 or less</translation>
    </message>
    <message>
        <source> ◁ &apos;5&apos; 이상입력</source>
        <translation> ◁ enter 5 or more</translation>
    </message>
    <message>
        <source> ◁ &apos;500&apos; 이상입력</source>
        <translation> ◁ enter 500 or more</translation>
    </message>
    <message>
        <source> 을(를) 찾을 수 없습니다.</source>
        <translation> was not found.</translation>
    </message>
    <message>
        <source> 파일을 다운로드 하시겠습니까?</source>
        <translation> — write this file into the drive?</translation>
    </message>
    <message>
        <source>%1번째 글자 &apos;%2&apos;은(는) 16진수가 아닙니다.</source>
        <translation>Character %1, &apos;%2&apos;, is not a hexadecimal digit.</translation>
    </message>
    <message>
        <source>(납땜면에서 본 그림)</source>
        <translation>(seen from the solder side)</translation>
    </message>
    <message>
        <source>1. 속도제어 비례이득</source>
        <translation>1. Speed loop gain</translation>
    </message>
    <message>
        <source>1. 전원 투입 시 비상 정지 알람이 발생할 때
   외부 24 V 전원이 드라이브 전원보다 늦게 들어오면, 드라이브는
   비상 정지 입력이 열린 것으로 보고 알람을 냅니다.
   비상 정지 입력을 a 접점(Normally Open)으로 설정하십시오.
     - KV-200 : P2-30
     - KV-300 : P2-26

2. 모터 브레이크 배선
   모터 브레이크는 드라이브 출력으로 직접 구동하지 말고
   반드시 외부 릴레이를 거쳐 ON/OFF 하십시오.

3. 위치 지령과 모터 속도 (계산 예)
   위치 지령 10 kpps, 엔코더 2000 펄스일 때
     - 오픈 컬렉터 (4 체배) : 10,000 ÷ (2,000 × 4) × 60 = 75 rpm
     - 라인 드라이버 : 10,000 ÷ 2,000 × 60 = 300 rpm

4. 위치 펄스를 주어도 모터가 돌지 않을 때
   - 운전 모드 P2-1 이 2 (위치 운전) 인지 확인하십시오.
   - 펄스 입력 논리를 확인하십시오. (KV-200 : P4-14, KV-300 : P5-2)
   - 지령 펄스가 들어오는지 상태 표시로 확인하십시오.
     (KV-200 : St-03, KV-300 : St-06)
   - 입력 조건을 확인하십시오 : SVON 입력, CW/CCW 리미트 입력,
     STOP 입력, 알람 발생 여부
   - 출력 트랜지스터의 정격 전류는 30 mA 입니다.

5. 단자대 결선도
   각 드라이브의 단자대 결선도는 제조사 홈페이지의 자료실(다운로드)에서
   받을 수 있습니다.
</source>
        <translation>1. An emergency stop alarm at power-on
   When the external 24 V supply comes up later than the drive&apos;s power,
   the drive sees the emergency stop input open and raises the alarm.
   Set the emergency stop input to a normally open (a) contact.
     - KV-200 : P2-30
     - KV-300 : P2-26

2. Wiring the motor brake
   Do not drive the motor brake from a drive output directly;
   always switch it ON/OFF through an external relay.

3. Position command and motor speed (worked example)
   With a position command of 10 kpps and an encoder of 2000 pulses:
     - open collector (4x multiplication) : 10,000 ÷ (2,000 × 4) × 60 = 75 rpm
     - line driver : 10,000 ÷ 2,000 × 60 = 300 rpm

4. The motor does not turn although position pulses are given
   - Check that the operation mode P2-1 is 2 (position control).
   - Check the pulse input logic. (KV-200 : P4-14, KV-300 : P5-2)
   - Check on the status display that command pulses arrive.
     (KV-200 : St-03, KV-300 : St-06)
   - Check the input conditions: the SVON input, the CW/CCW limit inputs,
     the STOP input, and whether an alarm is present.
   - The output transistors are rated at 30 mA.

5. Terminal wiring diagrams
   The terminal wiring diagram of each drive can be downloaded from the
   download section of the maker&apos;s website.
</translation>
    </message>
    <message>
        <source>16진수 자리 수가 홀수입니다. 한 바이트는 두 자리로 입력하십시오.</source>
        <translation>The number of hexadecimal digits is odd. Type each byte as two digits.</translation>
    </message>
    <message>
        <source>2. 속도적분 시정수</source>
        <translation>2. Speed integral time</translation>
    </message>
    <message>
        <source>3. 가속 시간</source>
        <translation>3. Acceleration time</translation>
    </message>
    <message>
        <source>4. 감속 시간</source>
        <translation>4. Deceleration time</translation>
    </message>
    <message>
        <source>5. 시스템 응답성</source>
        <translation>5. System response</translation>
    </message>
    <message>
        <source>5. 위치 비례이득</source>
        <translation>5. Position loop gain</translation>
    </message>
    <message>
        <source>6. 시스템 응답성</source>
        <translation>6. System response</translation>
    </message>
    <message>
        <source>6000 환산값</source>
        <translation>Converted (× 6.28)</translation>
    </message>
    <message>
        <source>8. 시스템 관성비 추적값</source>
        <translation>8. Inertia ratio found</translation>
    </message>
    <message>
        <source>CN1 단자 번호</source>
        <translation>CN1 pin number</translation>
    </message>
    <message>
        <source>CRC값 작성</source>
        <translation>Append CRC</translation>
    </message>
    <message>
        <source>Chart1 저장</source>
        <translation>Save chart 1</translation>
    </message>
    <message>
        <source>Chart2 저장</source>
        <translation>Save chart 2</translation>
    </message>
    <message>
        <source>InSpeed Pange[RPM]</source>
        <translation>In-speed range [RPM]</translation>
    </message>
    <message>
        <source>Inspeed Pange[RPM]</source>
        <translation>In-speed range [RPM]</translation>
    </message>
    <message>
        <source>JOG ON 하기전 회전체 근처에 사람이 없음을 </source>
        <translation>Before JOG ON, make sure that nobody is near </translation>
    </message>
    <message>
        <source>JOG 모드가 켜져 있습니다. 그래도 닫으시겠습니까?</source>
        <translation>JOG mode is on. Close anyway?</translation>
    </message>
    <message>
        <source>No Parameter is Choosen.</source>
        <translation>No parameter is chosen.</translation>
    </message>
    <message>
        <source>PC  COM 포트 (D-SUB 9P)</source>
        <translation>PC serial port (D-SUB 9-pin)</translation>
    </message>
    <message>
        <source>Q1. 드라이브의 통신 방식은 무엇입니까?
A.  Modbus 프로토콜을 사용합니다.
    - KV-200, KV-300 : RTU 모드
    - KV-100 : ASCII 모드

Q2. 표준 Modbus 와 확장 Modbus 는 무엇이 다릅니까?
A.  표준 Modbus : 모델명에 &quot;Q&quot; 가 붙은 드라이브 (KV-200Q, KV-200SQ, KV-300Q)
    - 정수 값만 주고받습니다.
    - PC 로더는 지원하지 않습니다.
    - PLC, 터치 패널과 쉽게 연결할 수 있습니다.
    확장 Modbus : 그 밖의 모든 모델
    - 32 비트 실수 값 (-99999.9 ~ 99999.9) 을 주고받습니다.
    - PC 로더를 지원합니다.
    - 다른 기기와 연결하려면 그 기기에 프로토콜을 구현해야 합니다.

Q3. 모터의 보호 등급은 어떻게 됩니까?
A.  IP54 입니다. (오일 씰 부착 시 IP55)

Q4. 모터 브레이크의 정격은 어떻게 됩니까?
A.  - 소형 프레임 : DC 24 V, 0.5 A
    - 대형 프레임 : DC 24 V 또는 DC 90 V, 1 A
</source>
        <translation>Q1. Which protocol do the drives speak?
A.  The Modbus protocol:
    - KV-200, KV-300 : RTU mode
    - KV-100 : ASCII mode

Q2. How does standard Modbus differ from extended Modbus?
A.  Standard Modbus: drives with a &quot;Q&quot; in the model name (KV-200Q, KV-200SQ, KV-300Q)
    - exchange integer values only.
    - do not support the PC loader.
    - connect easily to PLCs and touch panels.
    Extended Modbus: every other model
    - exchanges 32-bit real values (-99999.9 to 99999.9).
    - supports the PC loader.
    - needs the protocol implemented in any other device it talks to.

Q3. What is the motors&apos; degree of protection?
A.  IP54 (IP55 with an oil seal).

Q4. What is the motor brake rated at?
A.  - small frames : DC 24 V, 0.5 A
    - large frames : DC 24 V or DC 90 V, 1 A
</translation>
    </message>
    <message>
        <source>RS232C / RS485 변환기</source>
        <translation>RS-232C / RS-485 converter</translation>
    </message>
    <message>
        <source>Reseted</source>
        <translation>Reset done</translation>
    </message>
    <message>
        <source>SERVO DRIVE 통신 포트</source>
        <translation>Servo drive communication port</translation>
    </message>
    <message>
        <source>TARVO 정보</source>
        <translation>About TARVO</translation>
    </message>
    <message>
        <source>Tarvo Station 정보</source>
        <translation>About TARVO-STATION</translation>
    </message>
    <message>
        <source>Torque Limmit[%]</source>
        <translation>Torque Limit[%]</translation>
    </message>
    <message>
        <source>ZEZIV Edorer 홈페이지</source>
        <translation>ZEZIV Edorer website</translation>
    </message>
    <message>
        <source>각종 결선도</source>
        <translation>Wiring diagrams</translation>
    </message>
    <message>
        <source>결선도 보기</source>
        <translation>Wiring diagrams</translation>
    </message>
    <message>
        <source>결선도 보기--</source>
        <translation>Wiring diagrams</translation>
    </message>
    <message>
        <source>고급 설정 화면</source>
        <translation>Advanced gain settings</translation>
    </message>
    <message>
        <source>꼬임선(Twisted pair) 사용</source>
        <translation>Use twisted pair cable</translation>
    </message>
    <message>
        <source>꼬임선(Twisted pair) 사용, 여러 대는 데이지 체인으로 연결</source>
        <translation>Use twisted pair cable; chain several drives one after another (daisy chain)</translation>
    </message>
    <message>
        <source>끊기</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>낮춤</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>높임</source>
        <translation>Raise</translation>
    </message>
    <message>
        <source>다운로드</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>다운로드 실패!, 케이블 접속상태 또는 서보 전원을 확인하세요</source>
        <translation>Download failed! Check the cable connection and the servo drive&apos;s power.</translation>
    </message>
    <message>
        <source>다운로드 완료!!!</source>
        <translation>Download complete.</translation>
    </message>
    <message>
        <source>다운로드 완료!!! P6-1 이 간혹 0 이 되어 있을수가 있으므로 확인 바랍니다</source>
        <translation>Download complete. P6-1 is sometimes left at 0: please check it.</translation>
    </message>
    <message>
        <source>다운로드 완료!!! 혹 P2-31,32가 0 이 되어 있을 수 있으므로 확인 바랍니다</source>
        <translation>Download complete. P2-31 and P2-32 may be left at 0: please check them.</translation>
    </message>
    <message>
        <source>단일 SERVO Drive를 사용 하십니까?</source>
        <translation>Is only one servo drive connected to this line?</translation>
    </message>
    <message>
        <source>닫 기</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>데이타 전송</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>도구</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>도움말</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>들어가기</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>리 셋</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>리셋</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>리포트</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>메뉴</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>메뉴명</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>모니터</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>반드시 확인 하십시오.</source>
        <translation>the rotating parts.</translation>
    </message>
    <message>
        <source>반시계 방향</source>
        <translation>Counter-clockwise</translation>
    </message>
    <message>
        <source>발생원인 : 게인 과다, 파라미터 설정치 이상, 과다 중력부하<byte value="xd"/><byte value="xd"/>조치사항 : 게인 조정, 파라미터(P03-05,06)확인, 과다 중력부하 제거</source>
        <translation>Cause : gain too high, wrong parameter settings, excessive gravity load<byte value="xd"/><byte value="xd"/>Remedy : adjust the gains, check the parameters (P3-05, P3-06), remove the excessive gravity load</translation>
    </message>
    <message>
        <source>발생원인 : 급가감속, 게인 설정치 이상, 지령펄스 주파수 과대(300kpps이상), 오배선,<byte value="xd"/>               기계적 과부하<byte value="xd"/><byte value="xd"/>조치사항 : 위치 게인 조정, P05-09설정치 키움, 지령펄스 주파수 조정, 모터 및 엔코더 배선점검<byte value="xd"/>               전자 기어비 확인</source>
        <translation>Cause : abrupt acceleration or deceleration, wrong gain settings, command pulse frequency too high (300 kpps or more), wrong wiring,<byte value="xd"/>               mechanical overload<byte value="xd"/><byte value="xd"/>Remedy : adjust the position gain, raise P5-09, adjust the command pulse frequency, check the motor and encoder wiring,<byte value="xd"/>               check the electronic gear ratio</translation>
    </message>
    <message>
        <source>발생원인 : 기계적 과부하, 모터 오배선<byte value="xd"/><byte value="xd"/>조치사항 : 부하상태 점검, 모터 및 엔코더 배선 점검</source>
        <translation>Cause : mechanical overload, motor wired wrongly<byte value="xd"/><byte value="xd"/>Remedy : check the load, check the motor and encoder wiring</translation>
    </message>
    <message>
        <source>발생원인 : 모터 및 엔코더 관련 설정치 이상, 모터 및 엔코더 오배선, 엔코더 불량<byte value="xd"/><byte value="xd"/>조치사항 : 모터, 엔코더 배선 및 설정치 점검</source>
        <translation>Cause : wrong motor or encoder settings, motor or encoder wired wrongly, faulty encoder<byte value="xd"/><byte value="xd"/>Remedy : check the motor and encoder wiring and settings</translation>
    </message>
    <message>
        <source>발생원인 : 서보 온 상태에서 주전원 차단<byte value="xd"/><byte value="xd"/>조치사항 : 3상 주전원(R,S,T) 입력상태 점검</source>
        <translation>Cause : main power cut while the servo was on<byte value="xd"/><byte value="xd"/>Remedy : check the three-phase main power input (R,S,T)</translation>
    </message>
    <message>
        <source>발생원인 : 엔코더 펄스수 설정 오류<byte value="xd"/><byte value="xd"/>조치사항 : 엔코더 ID(P01-12)를 정확히 설정, 엔코더 파손여부 확인</source>
        <translation>Cause : wrong encoder pulse count setting<byte value="xd"/><byte value="xd"/>Remedy : set the encoder ID (P1-12) correctly, check the encoder for damage</translation>
    </message>
    <message>
        <source>발생원인 : 입력전압과대(280V이상), 회생 제동저항 소손, 관성과대<byte value="xd"/><byte value="xd"/>조치사항 : 모터, 엔코더 배선 및 설정치 점검, 과다부하 제거</source>
        <translation>Cause : input voltage too high (280 V or more), regenerative braking resistor burnt out, too much inertia<byte value="xd"/><byte value="xd"/>Remedy : check the motor and encoder wiring and settings, remove the excess load</translation>
    </message>
    <message>
        <source>발생원인 : 출력(U,V,W) 결상<byte value="xd"/><byte value="xd"/>조치사항 : 모터 배선 점검, 서보 드라이브 교환</source>
        <translation>Cause : an output phase (U,V,W) is open<byte value="xd"/><byte value="xd"/>Remedy : check the motor wiring, replace the servo drive</translation>
    </message>
    <message>
        <source>발생원인 : 출력단자(U,V,W)단락, 출력 과전류, 엔코더/엔코더 배선불량<byte value="xd"/><byte value="xd"/>조치사항 : 출력, 엔코더 배선 점검, 리셋후 재시동. O.C계속시 드라이브 교환</source>
        <translation>Cause : short circuit at the output terminals (U,V,W), output overcurrent, faulty encoder or encoder wiring<byte value="xd"/><byte value="xd"/>Remedy : check the output and encoder wiring, reset and restart. If O.C persists, replace the drive</translation>
    </message>
    <message>
        <source>변경</source>
        <translation>New value</translation>
    </message>
    <message>
        <source>비 상 정 지</source>
        <translation>EMERGENCY STOP</translation>
    </message>
    <message>
        <source>비상시 누르세요</source>
        <translation>Press in an emergency</translation>
    </message>
    <message>
        <source>비상정지</source>
        <translation>Emergency stop</translation>
    </message>
    <message>
        <source>사용 하시는 SERVO DRIVE의 TYPE을 선택 하십시오</source>
        <translation>Select the type of your servo drive</translation>
    </message>
    <message>
        <source>상위 제어기</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>상태정보</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>새로읽기</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>서보 ID를 선택 하십시오</source>
        <translation>Select the servo ID (station)</translation>
    </message>
    <message>
        <source>서보 ID를 선택 하십시요.</source>
        <translation>Select the servo ID (station).</translation>
    </message>
    <message>
        <source>서보 OFF 하고 다시 하십시오!!</source>
        <translation>Turn the servo OFF and try again.</translation>
    </message>
    <message>
        <source>서보 상태</source>
        <translation>Servo status</translation>
    </message>
    <message>
        <source>서보측의 파라메터를 업로드 하여 저장하시겠습니까?</source>
        <translation>Read the drive&apos;s parameters and save them to a file?</translation>
    </message>
    <message>
        <source>설정</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>속도</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>속도/위치</source>
        <translation>Speed/Position</translation>
    </message>
    <message>
        <source>속도/토크</source>
        <translation>Speed/Torque</translation>
    </message>
    <message>
        <source>송신 데이타</source>
        <translation>Send data</translation>
    </message>
    <message>
        <source>수신 데이타</source>
        <translation>Received data</translation>
    </message>
    <message>
        <source>시 작</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>시계 방향</source>
        <translation>Clockwise</translation>
    </message>
    <message>
        <source>시작</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>실드선 사용</source>
        <translation>Use shielded cable</translation>
    </message>
    <message>
        <source>실부하 운전을 통해 더욱  정밀한 Tuning을 하고자 하는 경우는 수동으로 Tuning 하시기 바랍니다. </source>
        <translation>For finer tuning under the real load, tune the gains by hand. </translation>
    </message>
    <message>
        <source>쓰기</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>아날로그 지령 (속도 / 토크)</source>
        <translation>Analog command (speed / torque)</translation>
    </message>
    <message>
        <source>알람 이력</source>
        <translation>Alarm history</translation>
    </message>
    <message>
        <source>알람이력</source>
        <translation>Alarm history</translation>
    </message>
    <message>
        <source>없음</source>
        <translation>None</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>오토조그 운전을 멈춥니다</source>
        <translation>Stops the automatic jog</translation>
    </message>
    <message>
        <source>운전모드 1</source>
        <translation>Mode 1</translation>
    </message>
    <message>
        <source>운전모드 2</source>
        <translation>Mode 2</translation>
    </message>
    <message>
        <source>운전속도 / 운전시간</source>
        <translation>Speed / run time</translation>
    </message>
    <message>
        <source>운전속도 / 축회전수</source>
        <translation>Speed / shaft turns</translation>
    </message>
    <message>
        <source>위치</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>위치 / 아날로그 결선도</source>
        <translation>Position / analog wiring</translation>
    </message>
    <message>
        <source>위치 결정형</source>
        <translation>Positioning type</translation>
    </message>
    <message>
        <source>위치 지령 : 라인 드라이버 출력</source>
        <translation>Position command: line driver output</translation>
    </message>
    <message>
        <source>위치 지령 : 오픈 컬렉터 출력</source>
        <translation>Position command: open collector output</translation>
    </message>
    <message>
        <source>위치/토크</source>
        <translation>Position/Torque</translation>
    </message>
    <message>
        <source>이송거리 제한</source>
        <translation>Travel limit</translation>
    </message>
    <message>
        <source>읽 기</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>입력</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>입력접점 제어</source>
        <translation>Input forcing</translation>
    </message>
    <message>
        <source>입력접점 제어창</source>
        <translation>Input forcing</translation>
    </message>
    <message>
        <source>있음</source>
        <translation>Limited</translation>
    </message>
    <message>
        <source>자동 JOG가 동작 중입니다. 그래도 닫으시겠습니까?</source>
        <translation>The automatic jog is running. Close anyway?</translation>
    </message>
    <message>
        <source>저 장</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>저장값</source>
        <translation>Saved value</translation>
    </message>
    <message>
        <source>전송하지 못했습니다: %1</source>
        <translation>Could not send on %1</translation>
    </message>
    <message>
        <source>접속</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>정 지</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>정지</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>제어관련( Control Mode : P2 - - )</source>
        <translation>Control parameters (Control Mode: P2-- )</translation>
    </message>
    <message>
        <source>조그 속도 1 [rpm]</source>
        <translation>Jog speed 1 [rpm]</translation>
    </message>
    <message>
        <source>조그 속도 2 [rpm]</source>
        <translation>Jog speed 2 [rpm]</translation>
    </message>
    <message>
        <source>조그 속도지령  -5000.0 ~ 5000.0</source>
        <translation>Jog speed command  -5000.0 to 5000.0</translation>
    </message>
    <message>
        <source>조그 시간 1 / 조그 회전수 1 [sec]/[rev]</source>
        <translation>Jog time 1 / jog turns 1 [sec]/[rev]</translation>
    </message>
    <message>
        <source>조그 시간 2 / 조그 회전수 2 [sec]/[rev]</source>
        <translation>Jog time 2 / jog turns 2 [sec]/[rev]</translation>
    </message>
    <message>
        <source>조그 시간 3 / 조그 회전수 3 [sec]/[rev]</source>
        <translation>Jog time 3 / jog turns 3 [sec]/[rev]</translation>
    </message>
    <message>
        <source>조그시간 3 에 &apos;0&apos; 을 입력해야 2가지 패턴임을 인식합니다.</source>
        <translation>Enter 0 as jog time 3 for a pattern of two steps.</translation>
    </message>
    <message>
        <source>조치방법</source>
        <translation>Remedy</translation>
    </message>
    <message>
        <source>종료</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>초 기 화</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>초기화</source>
        <translation>Initialise</translation>
    </message>
    <message>
        <source>초기화 중...</source>
        <translation>Initialising...</translation>
    </message>
    <message>
        <source>출력</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>토크</source>
        <translation>Torque</translation>
    </message>
    <message>
        <source>통신 설정</source>
        <translation>Port settings</translation>
    </message>
    <message>
        <source>통신 케이블</source>
        <translation>Serial cable</translation>
    </message>
    <message>
        <source>통신이 안될 때</source>
        <translation>No communication</translation>
    </message>
    <message>
        <source>통신포트 또는 케이블을 확인 하십시오!</source>
        <translation>Check the serial port and the cable!</translation>
    </message>
    <message>
        <source>통신포트 설정</source>
        <translation>Port settings</translation>
    </message>
    <message>
        <source>통신포트 열기에 실패하였습니다</source>
        <translation>The serial port could not be opened</translation>
    </message>
    <message>
        <source>통신포트, 케이블 또는 서보ID를 확인 하십시오!</source>
        <translation>Check the serial port, the cable and the servo ID!</translation>
    </message>
    <message>
        <source>통신포트가 이미 열려 있습니다</source>
        <translation>The serial port is already open</translation>
    </message>
    <message>
        <source>통신포트를 다시 설정 해 주세요</source>
        <translation>Please set the serial port again</translation>
    </message>
    <message>
        <source>통신포트를 열 수 없습니다: %1 (%2)</source>
        <translation>Cannot open the serial port %1 (%2)</translation>
    </message>
    <message>
        <source>파라메터 다운로드 중......</source>
        <translation>Writing the parameters into the drive...</translation>
    </message>
    <message>
        <source>파라메터 다운로드(PC-&gt;Drive)</source>
        <translation>Download parameters (PC-&gt;Drive)</translation>
    </message>
    <message>
        <source>파라메터 업로드(Drive-&gt;PC)</source>
        <translation>Upload parameters (Drive-&gt;PC)</translation>
    </message>
    <message>
        <source>파라메터 저장하기가 완료되지 않았습니다. 파일이 사용되고 있지 않은지 체크 하세요</source>
        <translation>The parameter file was not saved. Check that no other program is using the file.</translation>
    </message>
    <message>
        <source>파라메터를 초기화 합니다. 계속 진행 하시겠습니까?</source>
        <translation>This resets the parameters to their factory values. Continue?</translation>
    </message>
    <message>
        <source>파일</source>
        <translation>File</translation>
    </message>
    <message>
        <source>표준형</source>
        <translation>Standard type</translation>
    </message>
    <message>
        <source>프레임은 최대 %1바이트(%2자리)까지입니다.</source>
        <translation>A frame holds at most %1 bytes (%2 digits).</translation>
    </message>
    <message>
        <source>현재</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>현재 발생 리셋</source>
        <translation>Reset present alarm</translation>
    </message>
    <message>
        <source>현재 발생 알람</source>
        <translation>Present alarm</translation>
    </message>
    <message>
        <source>현재 발생중인 에러가 없거나 비상정지 상태입니다</source>
        <translation>No alarm is present, or the drive is in emergency stop</translation>
    </message>
    <message>
        <source>현재 표시값</source>
        <translation>Present value</translation>
    </message>
    <message>
        <source>확                     인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>회전 방향 선택(모터 Shaft 측 기준)</source>
        <translation>Direction of rotation (seen from the motor shaft)</translation>
    </message>
    <message>
        <source>회전방향 선택(모터 Shaft측 기준)</source>
        <translation>Direction of rotation (seen from the motor shaft)</translation>
    </message>
    <message>
        <source>BT Modbus Tool</source>
        <translation>BUS-TOOL — Modbus frame tool</translation>
    </message>
    <message>
        <source>Modbus Tool</source>
        <translation>BUS-TOOL</translation>
    </message>
    <message>
        <source>PC Loader for KV-100 (Ver1.6)</source>
        <translation>TV-100 — KV-100 drive loader (Ver1.6)</translation>
    </message>
    <message>
        <source>TARVO For KV-200 (Ver1.6)</source>
        <translation>TV-200 — KV-200 drive loader (Ver1.6)</translation>
    </message>
    <message>
        <source>TARVO For KV-200S (Ver1.6)</source>
        <translation>TV-200S — KV-200S drive loader (Ver1.6)</translation>
    </message>
    <message>
        <source>TARVO For KV-300 (Ver1.5)</source>
        <translation>TV-300 — KV-300 drive loader (Ver1.5)</translation>
    </message>
    <message>
        <source>언어</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>언어 설정은 프로그램을 다시 시작하면 적용됩니다.</source>
        <translation>The new language applies when you start the program again.</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>, 국번 %1</source>
        <translation>, station %1</translation>
    </message>
    <message>
        <source>모의 드라이브 </source>
        <translation>simulated </translation>
    </message>
    <message>
        <source>오프라인</source>
        <translation>Off-line</translation>
    </message>
    <message>
        <source>온라인: </source>
        <translation>On-line: </translation>
    </message>
    <message>
        <source>통신 끊김: </source>
        <translation>Link lost: </translation>
    </message>
    <message>
        <source>pEven</source>
        <translation>even</translation>
    </message>
    <message>
        <source>pMark</source>
        <translation>mark</translation>
    </message>
    <message>
        <source>pNone</source>
        <translation>none</translation>
    </message>
    <message>
        <source>pOdd</source>
        <translation>odd</translation>
    </message>
    <message>
        <source>pSpace</source>
        <translation>space</translation>
    </message>
    <message>
        <source>swfBOTH</source>
        <translation>both (XON/XOFF)</translation>
    </message>
    <message>
        <source>swfNONE</source>
        <translation>none</translation>
    </message>
    <message>
        <source>swfRECEIVE</source>
        <translation>receive (XON/XOFF)</translation>
    </message>
    <message>
        <source>swfTRANSMITE</source>
        <translation>transmit (XON/XOFF)</translation>
    </message>
    <message>
        <source>누르면 ■ 을 누를 때까지 계속 회전합니다 (창을 닫아도 먼저 정지합니다)</source>
        <translation>Runs the axis until you press ■ (closing the window stops it first)</translation>
    </message>
    <message>
        <source>축을 정지합니다</source>
        <translation>Stops the axis</translation>
    </message>
    <message>
        <source>
4. KV-100, KV-200 드라이브는 판넬 로더나 핸디 로더를 사용한 뒤에는
   드라이브 전원을 껐다가 다시 켠 다음 PC 로더를 사용하십시오.

5. 표준 Modbus 사양의 드라이브(KV-200Q, KV-200SQ, KV-300Q)는
   PC 로더를 지원하지 않습니다.

6. KV-100 중 일부 변형 모델은 PC 로더 통신을 지원하지 않으며,
   표준 KV-100 은 일정 생산 시리즈 이후의 제품부터 통신이 가능합니다.
   사용 중인 제품의 해당 여부는 제조사에 문의하십시오.

7. 판넬 로더나 핸디 로더 등 드라이브 전용 로더로도 통신이 되지 않으면
   드라이브 이상이므로 제조사에 수리(A/S)를 의뢰하십시오.
</source>
        <translation>
4. After a panel loader or a handy loader was used on a KV-100 or KV-200 drive,
   switch the drive&apos;s power off and on again before you use the PC loader.

5. Drives with the standard Modbus protocol (KV-200Q, KV-200SQ, KV-300Q)
   do not support the PC loader.

6. Some special variants of the KV-100 do not support the PC loader; a
   standard KV-100 supports it from a certain production series on.
   Ask the maker whether your drive does.

7. If the drive&apos;s own loaders (panel loader, handy loader) cannot talk to it
   either, the drive is faulty: send it to the maker for repair.
</translation>
    </message>
    <message>
        <source>*. PC-Loader 통신이 안될 경우 확인 사항

1. 드라이브의 제어 전원이 켜져 있는지 확인하십시오.

2. 통신 케이블이 바르게 결선되어 있는지 확인하십시오.
   (메인 화면의 &quot;통신 케이블&quot; 그림 참조)

</source>
        <translation>*. What to check when the PC loader cannot talk to the drive

1. Check that the drive&apos;s control power is on.

2. Check that the serial cable is wired correctly.
   (see the &quot;Serial cable&quot; drawings on the main window)

</translation>
    </message>
    <message>
        <source>3. USB-시리얼 변환기를 사용하는지 확인하십시오.
   변환기를 꽂은 뒤 터미널에서 &quot;ls /dev/ttyUSB* /dev/ttyS*&quot; 로 장치 이름
   (예: /dev/ttyUSB0)을 확인하고, 로더에서 그 포트를 선택하십시오.
   변환기가 보이지 않으면 &quot;sudo dmesg | tail&quot; 로 시스템이 변환기를
   인식했는지 확인하십시오.
   포트를 사용할 권한이 없다는 메시지가 나오면 사용자를 dialout 그룹에
   추가한 뒤 (&quot;sudo usermod -aG dialout $USER&quot;) 다시 로그인하십시오.
</source>
        <translation>3. Check whether you use a USB-serial converter.
   Plug it in and list the serial devices in a terminal with
   &quot;ls /dev/ttyUSB* /dev/ttyS*&quot;; choose that device (for example
   /dev/ttyUSB0) in the loader.
   If the converter does not appear, check with &quot;sudo dmesg | tail&quot;
   that the system has recognised it.
   If a message says you may not use the port, add yourself to the
   dialout group (&quot;sudo usermod -aG dialout $USER&quot;) and log in again.
</translation>
    </message>
    <message>
        <source>3. USB-시리얼 변환기를 사용하는지 확인하십시오.
   변환기를 사용하는 경우, 운영체제가 변환기에 부여한 COM 번호를
   장치 관리자의 &quot;포트(COM &amp; LPT)&quot; 항목에서 확인한 뒤
   로더에서 그 번호를 선택하십시오.
</source>
        <translation>3. Check whether you use a USB-serial converter.
   If you do, look up the COM number the system gave the converter under
   &quot;Ports (COM &amp; LPT)&quot; in the Device Manager, and choose that number
   in the loader.
</translation>
    </message>
    <message>
        <source>응답 대기</source>
        <translation>Response wait</translation>
    </message>
    <message>
        <source>응답을 기다리는 시간. 표준: 1000 ms, 네트워크 포트는 500 ms (Modbus TCP 게이트웨이는 1000 ms)를 더합니다.</source>
        <translation>How long each reply is waited for. Standard: 1000 ms; a network port adds 500 ms (a Modbus TCP gateway 1000 ms).</translation>
    </message>
    <message>
        <source>표준</source>
        <translation>standard</translation>
    </message>
    <message>
        <source>검색</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>국번</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>국번 %1 확인 중 (%2 ~ %3)</source>
        <translation>Asking station %1 (%2 to %3)</translation>
    </message>
    <message>
        <source>국번 %1의 드라이브는 모델을 알 수 없어 로더를 열 수 없습니다.</source>
        <translation>The model of the drive at station %1 is not known, so no loader can be opened for it.</translation>
    </message>
    <message>
        <source>드라이브 %1대 발견, 상태를 계속 읽는 중</source>
        <translation>%1 drive(s) found; reading their state again and again</translation>
    </message>
    <message>
        <source>드라이브를 두 번 클릭하면 그 모델의 로더가 이 포트와 국번으로 열립니다. KV-100은 국번이 없어 검색되지 않습니다.</source>
        <translation>Double-click a drive to open its model&apos;s loader on this port and station. KV-100 drives have no station address and are not scanned.</translation>
    </message>
    <message>
        <source>모델</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>비고</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>알 수 없음</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>알람</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>응답하는 드라이브가 없습니다 (국번 %1 ~ %2)</source>
        <translation>No drive answered (stations %1 to %2)</translation>
    </message>
    <message>
        <source>이 라인의 드라이브</source>
        <translation>Drives on this line</translation>
    </message>
    <message>
        <source>중지</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>중지됨</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>통신 속도</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>포트</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>포트가 끊어졌습니다: %1</source>
        <translation>The port went away: %1</translation>
    </message>
    <message>
        <source>포트를 고르거나 입력하십시오.</source>
        <translation>Choose or type a port.</translation>
    </message>
    <message>
        <source>포트를 열 수 없습니다: %1</source>
        <translation>Cannot open the port: %1</translation>
    </message>
    <message>
        <source>프로그램 버전</source>
        <translation>Program version</translation>
    </message>
</context>
</TS>
